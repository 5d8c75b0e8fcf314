#pragma once
// A return-to-map button: back to the map by way of the boot scene and its loading screen.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class UI_ReturnToMap : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    static constexpr int kBootScene = 0;

    void ReturnToMap();
};
