#pragma once
// The camera of a 3D scene: registers itself in the hub for touch ray casts, and shakes on
// request (a random walk in y and z that runs down, then one frame back to rest).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Registry;
} // namespace engine

class GameCamera : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Camera> gameCam; // the camera on the same object

    void OnCreate() override;
    void OnUpdate() override;
    // Starts a shake, or starts the running one over with these values.
    void Shake(float duration, float intensity, float decreaseFactor);

    float duration() const { return _duration; }
    engine::Vec3 restPosition() const { return _camDefaultPosition; }

  private:
    float _duration = 0;
    float _intensity = 0;
    float _decreaseFactor = 0;
    engine::Vec3 _camDefaultPosition{0, 0, 0};
    bool _release = false;
};
