#pragma once
// The top of a user-interface tree: a UiRect that covers the screen.
//
// Layout is authored in reference pixels for a reference resolution (a portrait phone,
// 1080x1920). The canvas scales by the smaller of the screen-to-reference ratios of width and
// height, so the whole reference rectangle fits on screen, and grows along the other axis to
// fill it: a taller phone gets a taller canvas, 1080 reference pixels wide. Its transform is
// set so that world units below it are screen pixels, with y up and the origin bottom left.
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public UiRect {
  public:
    Vec2 referenceResolution{1080, 1920};
    // Canvases draw in this order, later ones on top and first to take the pointer; equal
    // orders keep the order in which the canvases were created.
    int sortingOrder = 0;

    // Screen pixels per reference pixel. Throws when the reference resolution or the screen
    // size is not positive.
    float scaleFactor() const;
    // A canvas covers the screen unless it sits inside another tree's UiRect; there it is laid
    // out like any UiRect and draws with that tree.
    bool coversScreen() const { return parentRect() == nullptr; }
    Vec2 SizeIn(const UiRect* parent, Vec2 parentSize) const override;

    void OnCreate() override;

  protected:
    void Place(Vec2 anchorPoint) override;
};

} // namespace engine
