#pragma once
// Keeps both fighters of a battle room on screen whatever the phone's shape: the camera on
// the same object sees at least a given angle across, widening its vertical field of view
// on screens narrower than the authored one.
#include "engine/Component.h"

namespace engine {
class Camera;
class Registry;
} // namespace engine

class BattleCameraFrame : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    float minHorizontalFieldOfView = 40; // degrees across the screen, at least

    // Frames before anything reads the camera (the room places the intention sign from it),
    // then again whenever the screen changes shape.
    void OnCreate() override;
    void OnUpdate() override;

    // The vertical field of view that shows at least `horizontal` degrees across at `aspect`
    // (width over height), and never less than `vertical`.
    static float FieldOfViewFor(float vertical, float horizontal, float aspect);

  private:
    void Frame();

    engine::Camera* _camera = nullptr;
    float _authoredFieldOfView = 0;
    float _framedAspect = 0;
};
