#pragma once
// The world map's way into the builder: its button loads the builder's scene.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class UIOpenBuilder : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    int builderSceneIndex = 0;

    void OnBuilderButton();
};
