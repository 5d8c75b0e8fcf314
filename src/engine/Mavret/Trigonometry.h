#pragma once
// Angles and directions in the x-y plane, and pointing directions between objects.
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Mavret {

class Trigonometry {
  public:
    // Degrees of the direction from origin to target in the x-y plane, in -180..180.
    static float GetAngle(const engine::Vec3& target, const engine::Vec3& origin);
    // (cos, sin) of `degrees`.
    static engine::Vec2 toDirection(float degrees);
    // Unit vector from `_origin`'s world position to `_tip`'s; zero when they coincide.
    static engine::Vec3 GetPointingDirection(const engine::GameObject& _tip,
                                             const engine::GameObject& _origin);
};

} // namespace Mavret
