#pragma once
// An axis-aligned rectangle given by its lower-left and upper-right corners.
#include "engine/Math.h"

namespace engine {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so rectangles that share an edge leave no gap between them.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

} // namespace engine
