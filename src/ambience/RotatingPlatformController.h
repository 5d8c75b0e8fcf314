#pragma once
// Turns an object continuously (about the world vertical or its own z axis), and can bob it.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class RotatingPlatformController : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    float upperLimit = 0;
    float lowerLimit = 0;
    float delay = 0;
    float rotateSpeed = 0;        // degrees per second
    float direction = 1;          // multiplies rotateSpeed
    bool yoyo = false;            // bob as well as turn
    bool rotateHorizontal = true; // about world y; otherwise about the object's own z

    void OnStart() override;
    void OnUpdate() override;
};
