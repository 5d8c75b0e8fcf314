/*
 * Computes angles and unit directions from positions, taking and giving degrees while the maths
 * library works in radians.
 */
#include "engine/Mavret/Trigonometry.h"

#include "engine/GameObject.h"

#include <cmath>

namespace Mavret {

float Trigonometry::GetAngle(const engine::Vec3& target, const engine::Vec3& origin) {
    // Depth (z) is ignored: from (0, 0) to (1, 1) gives 45.
    return std::atan2(target.y - origin.y, target.x - origin.x) * engine::kRadToDeg;
}

engine::Vec2 Trigonometry::toDirection(float degrees) {
    const float r = degrees * engine::kDegToRad;
    return {std::cos(r), std::sin(r)};
}

engine::Vec3 Trigonometry::GetPointingDirection(const engine::GameObject& tip,
                                                const engine::GameObject& origin) {
    const engine::Vec3 d = tip.transform().position() - origin.transform().position();
    const float len = glm::length(d);
    // Dividing by a zero length would give NaN, so anything within 1e-6 counts as coincident.
    return len > 1e-6f ? d / len : engine::Vec3(0);
}

} // namespace Mavret
