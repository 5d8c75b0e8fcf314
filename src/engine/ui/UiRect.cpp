/*
 * Ties a rectangle to a point of its parent's rectangle. Sizes and anchor points are worked out on
 * demand by climbing the parent chain, while the transform moves only by the change since the
 * anchor point kept in placedAt_. Reading or setting the anchored position, and ScreenRect, run
 * Sync first; ScreenToLocal and ContainsScreenPoint take the transforms as they stand.
 */
#include "engine/ui/UiRect.h"

#include "engine/CachedCast.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiRect* UiRect::parentRect() const {
    const GameObject* parent = transform().parent();
    return parent ? parent->uiRect() : nullptr;
}

// Returns a reference to the one cached set, so the next rebuild overwrites what an earlier caller
// still holds.
const UiParts& UiRect::FindParts() const {
    const GameObject& o = gameObject();
    parts_ = {o.GetComponent<Canvas>(),   o.GetComponent<Image>(),
              o.GetComponent<RawImage>(), o.GetComponent<Text>(),
              o.GetComponent<Outline>(),  o.GetComponent<Button>(),
              o.GetComponent<Slider>(),   o.GetComponent<ParticleEmitter>()};
    partsVersion_ = o.componentsVersion();
    return parts_;
}

void UiRect::OnCreate() {
    int rects = 0;
    for (const auto& c : gameObject().components())
        rects += CachedCast<const UiRect>(c.get()) != nullptr && !c->destroying();
    // The rect that GetComponent finds stays quiet, so the warning comes from an extra one.
    if (rects > 1 && gameObject().GetComponent<UiRect>() != this)
        engine().log().Warning(
            "Ui: '" + gameObject().name +
            "' has more than one UiRect (a Canvas is one); the first lays it out");
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    engine().LayoutChanged();
}

void UiRect::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    engine().LayoutChanged();
}

void UiRect::SetSizeDelta(Vec2 size) {
    sizeDelta_ = size;
    engine().LayoutChanged();
}

Vec2 UiRect::size() const {
    const UiRect* parent = parentRect();
    return SizeIn(parent, parent ? parent->size() : Vec2(0, 0));
}

// Without a parent the anchors play no part and the size is sizeDelta_. In a parent 800 wide,
// anchors 0.25 and 0.75 give a box of 400, and a delta of -20 leaves 380.
Vec2 UiRect::SizeIn(const UiRect* parent, Vec2 parentSize) const {
    const Vec2 box = parent ? parentSize * (anchorMax_ - anchorMin_) : Vec2(0, 0);
    return box + sizeDelta_;
}

Vec2 UiRect::AnchorPoint() const {
    const UiRect* parent = parentRect();
    return parent ? AnchorIn(*parent, parent->size()) : Vec2(0, 0);
}

// With both anchors at 0 and the parent's pivot at 0.5, a parent 800 wide gives (0 - 0.5) * 800 =
// -400, its left edge.
Vec2 UiRect::AnchorIn(const UiRect& parent, Vec2 parentSize) const {
    return (glm::mix(anchorMin_, anchorMax_, pivot_) - parent.pivot_) * parentSize;
}

void UiRect::Place(Vec2 point) {
    GameObject* parent = transform().parent();
    // A new parent took this object as it stood (its own or its world pose): nothing to follow.
    if (placedAt_ && placedIn_.get() == parent) {
        if (*placedAt_ == point)
            return; // the usual frame: nothing moved
        // Moving by the difference keeps the offset: an anchor point going from 400 to 500 takes a
        // localPosition.x of 410 to 510, still 10 away.
        const Vec2 shift = point - *placedAt_;
        transform().localPosition.x += shift.x;
        transform().localPosition.y += shift.y;
        placedAt_ = point;
        return;
    }
    placedAt_ = point;
    placedIn_ = parent;
}

void UiRect::Sync() {
    if (UiRect* parent = parentRect())
        parent->Sync();
    Place(AnchorPoint());
}

Vec2 UiRect::anchoredPosition() {
    Sync();
    return Vec2(transform().localPosition) - *placedAt_;
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    Sync();
    transform().localPosition.x = placedAt_->x + position.x;
    transform().localPosition.y = placedAt_->y + position.y;
}

Rect UiRect::ScreenRect() {
    Sync();
    const Rect r = rect();
    const Mat4 m = transform().localToWorldMatrix();
    // Starts inside out, so the first corner sets both ends.
    Rect out{Vec2(INFINITY), Vec2(-INFINITY)};
    for (Vec2 corner : {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)}) {
        const Vec2 p(m * Vec4(corner, 0, 1));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPixel) const {
    const Mat4 m = transform().localToWorldMatrix();
    if (glm::determinant(m) == 0)
        return std::nullopt;
    // The line of sight is the line through the pixel along z; meet it with the plane z = 0
    // of the object's own space.
    const Mat4 inv = glm::inverse(m);
    const Vec4 at = inv * Vec4(screenPixel, 0, 1);
    const Vec4 along = inv * Vec4(0, 0, 1, 0);
    // Measured against the direction's length, so the object's overall scale does not decide what
    // counts as edge-on.
    if (std::abs(along.z) < 1e-6f * glm::length(Vec3(along)))
        return std::nullopt;
    // Slides along the line until z is 0: at.z = 6 with along.z = 2 takes off three times along.
    const Vec4 hit = at - along * (at.z / along.z);
    if (!std::isfinite(hit.x) || !std::isfinite(hit.y))
        return std::nullopt;
    return Vec2(hit);
}

bool UiRect::ContainsScreenPoint(Vec2 screenPixel) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPixel);
    return local && rect().Contains(*local);
}

} // namespace engine
