/*
 * Fits a canvas laid out in reference pixels to the screen. SizeIn divides the screen by the scale
 * factor and Place sets the same factor as the scale, so both must use one value for the edges to
 * meet the screen's.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// Not-a-number fails the comparisons, and infinity the finite test.
bool Positive(Vec2 v) {
    return v.x > 0 && v.y > 0 && std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

float Canvas::scaleFactor() const {
    const Vec2 screen = engine().screenSize;
    if (!Positive(referenceResolution) || !Positive(screen)) {
        std::ostringstream message;
        message << "Canvas '" << gameObject().name << "': reference resolution "
                << referenceResolution.x << "x" << referenceResolution.y << " and screen size "
                << screen.x << "x" << screen.y << " must both be positive";
        throw std::invalid_argument(message.str());
    }
    // A 1080x2400 screen with a 1080x1920 reference gives min(1, 1.25) = 1, so the canvas is
    // 1080x2400.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vec2 Canvas::SizeIn(const UiRect* parent, Vec2 parentSize) const {
    return parent ? UiRect::SizeIn(parent, parentSize) : engine().screenSize / scaleFactor();
}

void Canvas::OnCreate() {
    UiRect::OnCreate();
    engine().ui().AddCanvas(this);
}

void Canvas::Place(Vec2 anchorPoint) {
    if (!coversScreen()) {
        UiRect::Place(anchorPoint);
        return;
    }
    // The pivot lands where it divides the screen, so the rectangle's corners are the screen's.
    const float scale = scaleFactor();
    Transform& t = transform();
    // A pivot of (0.5, 0.5) on that screen lands at (540, 1200).
    t.SetPosition(Vec3(pivot() * engine().screenSize, 0));
    t.SetRotation(Identity());
    t.SetLossyScale(Vec3(scale));
}

} // namespace engine
