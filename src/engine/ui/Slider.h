#pragma once
// A value between a minimum and a maximum, shown as a bar from left to right (health bars)
// and, while interactable, set by pressing or dragging along it.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Slider : public UiElement {
  public:
    bool interactable = true;
    // The bounds, in either order; the value always reads within them.
    float minValue = 0;
    float maxValue = 1;
    // Called with the new value whenever SetValue or a drag changes it.
    Event<float> onValueChanged;

    float value() const;
    // Keeps the value within the bounds; not-a-number throws.
    void SetValue(float value);
    // Where the value lies from the minimum (0) to the maximum (1).
    float normalizedValue() const;
    // The value at the point of the slider's rectangle under a screen pixel (left edge the
    // minimum, right edge the maximum, clamped beyond them). Nothing changes when the slider
    // has no rectangle or the pixel misses its plane.
    void SetValueFromScreen(Vec2 screenPixel);

  private:
    float Clamped(float v) const;
    float value_ = 0;
};

} // namespace engine
