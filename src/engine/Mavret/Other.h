#pragma once
// List helpers.
#include "engine/Random.h"

#include <algorithm>
#include <vector>

namespace Mavret {

class Other {
  public:
    // Shuffles in place with the shared generator and returns the same list.
    template <class T>
    static std::vector<T>& FisherYatesShuffle(std::vector<T>& _listToShuffle,
                                              engine::Random& random) {
        const int n = static_cast<int>(_listToShuffle.size());
        for (int i = 0; i < n; ++i) {
            const float r = random.Value(); // 0..1, both ends included
            const int j = std::min(i + static_cast<int>(r * static_cast<float>(n - i)), n - 1);
            std::swap(_listToShuffle[i], _listToShuffle[j]);
        }
        return _listToShuffle;
    }
};

} // namespace Mavret
