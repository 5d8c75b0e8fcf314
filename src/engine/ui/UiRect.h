#pragma once
// The layout rectangle of a user-interface object, in reference pixels, placed within the
// rectangle of its parent object by anchors and a pivot.
//
// The object's transform holds the pivot's position relative to the parent's pivot, so world
// positions, parenting and tweens work as for any scene object (under a Canvas, world units
// are screen pixels). The anchors tie that position to a point of the parent's rectangle:
// when that point moves (a new screen size, a parent that resizes), the object moves with it,
// so its anchored position stays what it was.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiParts.h"

#include <cstdint>
#include <optional>

namespace engine {

class GameObject;
class Registry;

class UiRect : public Component {
  public:
    // Corners of the anchor box, as fractions of the parent's rectangle (0 left/bottom,
    // 1 right/top). Equal corners give a fixed size; apart, the size follows the parent's.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    // The point of this rectangle that the transform's position marks, as fractions of its size.
    Vec2 pivot() const { return pivot_; }
    // Added to the anchor box's size; the size itself when the anchor corners are equal.
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Each of these tells the layout to run again in the next frame.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 size);

    // Offset of the pivot from its anchor point (the point of the anchor box at the pivot's
    // fractions), in the parent's reference pixels.
    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // Size in reference pixels; a negative extent covers nothing.
    Vec2 size() const;
    // The size within a parent rectangle (null: none) of `parentSize`, as size() gives it.
    virtual Vec2 SizeIn(const UiRect* parent, Vec2 parentSize) const;
    // The rectangle in this object's own space, around the pivot at the origin.
    Rect rect() const { return RectOfSize(size()); }
    Rect RectOfSize(Vec2 size) const { return {-pivot_ * size, (Vec2(1, 1) - pivot_) * size}; }
    // The rectangle's bounding box on screen, in pixels with y up (exact when unrotated).
    Rect ScreenRect();
    // Where a screen pixel's line of sight meets this rectangle's plane, in the object's own
    // space; empty when the plane is edge-on to the screen or scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPixel) const;
    bool ContainsScreenPoint(Vec2 screenPixel) const;
    // The UiRect of the parent object; null at the top of a tree.
    UiRect* parentRect() const;
    // This object's widgets, found again only when its components change.
    const UiParts& parts() const {
        return partsVersion_ == gameObject().componentsVersion() ? parts_ : FindParts();
    }

    void OnCreate() override;

  protected:
    // Moves the transform with its anchor point, given in the parent's space. The Ui lays out
    // whole trees in one pass from the top; Sync brings one chain up to date, parents first.
    virtual void Place(Vec2 anchorPoint);
    void Sync();
    // The anchor point in the parent's space (origin at the parent's pivot).
    Vec2 AnchorPoint() const;
    // The same within a parent rectangle of `parentSize`.
    Vec2 AnchorIn(const UiRect& parent, Vec2 parentSize) const;

  private:
    friend class Ui;
    friend void RegisterEngineTypes(Registry& r); // documents set the fields as they are built
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    std::optional<Vec2> placedAt_; // the anchor point the transform was last placed against
    Ref<GameObject> placedIn_;     // and the parent it belonged to
    const UiParts& FindParts() const;
    mutable UiParts parts_;
    mutable std::uint32_t partsVersion_ = 0; // the components' version parts_ was found at
};

} // namespace engine
