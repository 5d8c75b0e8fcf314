#pragma once
// A banner that hides itself a few seconds after it was shown (the builder's "Card added").
#include "engine/Component.h"

#include <cstdint>

namespace engine {
class Registry;
}

class UIBanner : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    float showSeconds = 2; // game seconds the banner stays up

    void OnUpdate() override;

  private:
    float _shownFor = 0;
    std::uint64_t _lastFrame = 0;
};
