#pragma once
// Vector and rotation conventions of the world: x right, y up, z forward, angles in degrees.
// Euler(x, y, z) turns about z, then x, then y; A * B turns by B first, then by A.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
// The rotation of Euler angles in degrees, applied about z, then x, then y.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+z) axis is `forward` and whose up axis is as near `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Rotation of `degrees` about `axis` (unit length).
Quat AngleAxis(float degrees, const Vec3& axis);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

} // namespace engine
