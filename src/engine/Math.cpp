#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, axis);
}

Quat Euler(float x, float y, float z) {
    // About z first, then x, then y: the right-most factor turns first.
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    if (d >= 360.0f)
        d -= 360.0f;
    return d;
}

Vec3 EulerAngles(const Quat& qIn) {
    // Inverse of R = Ry * Rx * Rz: read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1]; // row 1, column 2
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]); // r02, r22
        z = std::atan2(m[0][1], m[1][1]); // r10, r11
    } else {
        // Gimbal lock: fold the turn about z into y.
        y = std::atan2(-m[0][2], m[0][0]); // -r20, r00
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return Identity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace engine
