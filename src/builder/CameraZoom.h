#pragma once
// Moves the builder's camera between a far and a near position by the value of a zoom
// slider, which pinches nudge.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Registry;
class Slider;
} // namespace engine

class CameraZoom : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    float zoomSpeed = 0.05f;                 // slider change per pinch event
    engine::Vec3 basePosition{0, 0, 0};      // camera at zoom 0
    engine::Vec3 maxZoomedPosition{0, 0, 0}; // camera at zoom 1
    engine::Ref<engine::Slider> zoomSlider;

    // Listens to the pinches of the scene's InputManager.
    void OnStart() override;
    void OnPinchIn(float amount);
    void OnPinchOut(float amount);
    // Places the camera at once, at the slider's value clamped to 0..1.
    void SliderOnValChanged(float value);

  private:
    void Nudge(float change);
};
