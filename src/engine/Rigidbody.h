#pragma once
// A physics body: the object (with the box colliders on it and below it) falls under gravity,
// collides with the other colliders and takes impulses. Added at run time; Physics::Step
// moves it and writes its pose back to the transform. Moving the transform from code
// carries the body there.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody : public Component {
  public:
    float mass = 1; // kilograms; must be positive
    bool useGravity = true;
    // Not moved by the simulation; others collide with it where its transform puts it.
    bool isKinematic = false;
    float drag = 0;            // share of the linear velocity lost per second, 0..1
    float angularDrag = 0.05f; // share of the angular velocity lost per second, 0..1
    // World units per second; read after a step, or set to launch the body.
    Vec3 velocity{0, 0, 0};

    // An impulse in newton seconds: the velocity changes at once by impulse / mass.
    void AddForce(const Vec3& impulse);

    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace engine
