#pragma once
// Turns the builder's platform, and the creature on it, in steps while the player swipes, or
// to the angle of a slider (with the two decorative rings).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Registry;
} // namespace engine

class PlatformRotator : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    float rotationSpeed = 10; // degrees per swipe event
    engine::Ref<engine::GameObject> ring1;
    engine::Ref<engine::GameObject> ring2;

    // Listens to the swipes of the scene's InputManager.
    void OnStart() override;
    // Left or down adds rotationSpeed to the target angle, right or up takes it; then the
    // platform turns there over half a second. No direction, no turn.
    void OnTouchPhaseMoved(float distance, engine::Vec2 direction);
    // Turns the platform to the slider's angle and the rings with it, over a second; the
    // swipe angle stays where it was.
    void SliderOnValChanged(float value);

    float CurrentRotation() const { return _currentRotation; }

  private:
    float _currentRotation = 0;
};
