#pragma once
// One pass down a user-interface tree from its top: the active objects, depth first in
// hierarchy order (drawing order), each with its UiRect (or none) and that rectangle's size,
// worked out from its parent's on the way down instead of up the parent chain for each. A
// canvas inside the tree that covers the screen is a tree of its own, walked in its own turn.
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct UiNode {
    GameObject& object;
    UiRect* rect; // null for an object without one
    Vec2 size;    // of rect
    const UiRect*
        parent; // the parent object's UiRect, null at the top or above an object without one
    Vec2 parentSize;
};

template <class F>
void WalkUiNode(GameObject& object, UiRect* rect, const UiRect* parent, Vec2 parentSize,
                const F& visit) {
    const Vec2 size = rect ? rect->SizeIn(parent, parentSize) : Vec2(0, 0);
    visit(UiNode{object, rect, size, parent, parentSize});
    for (GameObject* child : object.transform().children()) {
        if (!child->activeInHierarchy() || child->destroying())
            continue;
        UiRect* r = child->uiRect();
        if (r && r->parts().canvas && r->parts().canvas->coversScreen())
            continue;
        WalkUiNode(*child, r, rect, size, visit);
    }
}

// Walks the tree under a canvas that covers the screen.
template <class F> void WalkUiTree(Canvas& canvas, const F& visit) {
    WalkUiNode(canvas.gameObject(), canvas.gameObject().uiRect(), nullptr, Vec2(0, 0), visit);
}

} // namespace engine
