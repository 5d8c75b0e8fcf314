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

    // Shows the banner for its full time, also when it is already up with an earlier text.
    void Show();
    void OnUpdate() override;

  private:
    bool _restart = false;
    float _shownFor = 0;
    std::uint64_t _lastFrame = 0;
};
