#pragma once
// Spins an object about its own x axis.
#include "engine/Component.h"

class RotateRings : public engine::Component {
  public:
    float speed = 0; // degrees per second

    void OnUpdate() override;
};
