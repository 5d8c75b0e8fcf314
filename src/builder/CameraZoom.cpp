/*
 * Pinches do not move the camera directly: they change the slider, and SliderOnValChanged,
 * registered by name so that it can be bound to the slider, turns a value into a position. The
 * slider thus holds the only zoom state, and dragging and pinching cannot drift apart.
 */
#include "builder/CameraZoom.h"

#include "builder/InputManager.h"
#include "core/Hub.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/Slider.h"

#include <algorithm>

void CameraZoom::OnStart() {
    InputManager* input = Hub::Slot(&Hub::InputManager);
    if (!input) {
        engine().log().Log("CameraZoom: no InputManager in this scene; pinches do nothing");
        return;
    }
    // The listeners hold a Ref instead of a bare this, so an event raised after this component is
    // gone finds null and does nothing.
    const engine::Ref<CameraZoom> self(this);
    input->OnPinchIn.AddListener([self](float amount) {
        if (CameraZoom* z = self.get())
            z->OnPinchIn(amount);
    });
    input->OnPinchOut.AddListener([self](float amount) {
        if (CameraZoom* z = self.get())
            z->OnPinchOut(amount);
    });
}

void CameraZoom::Nudge(float change) {
    if (!zoomSlider) {
        engine().log().Log("CameraZoom: no zoomSlider is set; pinches do nothing");
        return;
    }
    zoomSlider->SetValue(zoomSlider->value() + change);
}

// The pinch amount is ignored: at a zoomSpeed of 0.05, going from 0 to 1 takes 20 pinch-out
// events, however wide each is.
void CameraZoom::OnPinchIn(float) {
    Nudge(-zoomSpeed);
}

void CameraZoom::OnPinchOut(float) {
    Nudge(zoomSpeed);
}

void CameraZoom::SliderOnValChanged(float value) {
    // The clamp keeps the camera between the two positions: from z 0 to z 10, a value of 0.25
    // gives 2.5 and 1.3 gives 10.
    const float t = std::clamp(value, 0.0f, 1.0f);
    transform().SetPosition(basePosition + (maxZoomedPosition - basePosition) * t);
}

void CameraZoom::Register(engine::Registry& r) {
    r.Component<CameraZoom>("CameraZoom")
        .Field("zoomSpeed", &CameraZoom::zoomSpeed)
        .Field("basePosition", &CameraZoom::basePosition)
        .Field("maxZoomedPosition", &CameraZoom::maxZoomedPosition)
        .Field("zoomSlider", &CameraZoom::zoomSlider)
        .Method("SliderOnValChanged", &CameraZoom::SliderOnValChanged);
}
