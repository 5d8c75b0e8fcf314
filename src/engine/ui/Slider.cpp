/*
 * Keeps a number within bounds that may change at any time: it is clamped on reading as well as on
 * setting. Screen input goes through SetValue too, so it reports changes the same way.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

float Slider::Clamped(float v) const {
    // std::clamp needs its low bound first, hence the sorting.
    return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::value() const {
    return Clamped(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work: from 10 to 0, a value of 7 gives -3 /
    // -10 = 0.3.
    return maxValue == minValue ? 0.0f : (value() - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    if (std::isnan(v))
        throw std::invalid_argument("Slider '" + gameObject().name + "': value is not a number");
    const float before = value();
    value_ = Clamped(v);
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueFromScreen(Vec2 screenPixel) {
    const UiRect* rect = gameObject().GetComponent<UiRect>();
    if (!rect)
        return;
    const std::optional<Vec2> local = rect->ScreenToLocal(screenPixel);
    const Rect r = rect->rect();
    if (!local || r.size().x <= 0)
        return;
    const float t = std::clamp((local->x - r.min.x) / r.size().x, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

} // namespace engine
