#pragma once
// Spins an object about its own x axis.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class RotateRings : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    float speed = 0; // degrees per second

    void OnUpdate() override;
};
