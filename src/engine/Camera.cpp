/*
 * Converts between screen pixels and world space through the view's half extent at depth 1. Both
 * directions share that extent and the current screen size, so they are inverses for points in
 * front of the camera. Impossible sizes or angles throw.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

float Camera::aspect() const {
    const Vec2 size = engine().screenSize;
    // Written as a negated test so that NaN is refused too.
    if (!(size.x > 0 && size.y > 0))
        throw std::invalid_argument("screen size must be positive, not " + std::to_string(size.x) +
                                    " x " + std::to_string(size.y));
    return size.x / size.y;
}

Vec2 Camera::HalfExtentAtUnitDepth() const {
    if (!(fieldOfView > 0 && fieldOfView < 180))
        throw std::invalid_argument("camera on '" + gameObject().name +
                                    "': the field of view must be between 0 and 180 degrees, not " +
                                    std::to_string(fieldOfView));
    const float h = std::tan(fieldOfView * 0.5f * kDegToRad);
    return {h * aspect(), h};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    const Vec2 half = HalfExtentAtUnitDepth();
    // With a 90 degree view on a 1600 x 800 screen, half is (2, 1); pixel (1200, 400) gives ndc
    // (0.5, 0) and local (1, 0, 1).
    const Vec2 ndc = pixel / engine().screenSize * 2.0f - 1.0f; // -1..1 across the screen
    const Vec3 local(ndc.x * half.x, ndc.y * half.y, 1);        // on the plane at depth 1
    const Quat r = transform().rotation();
    // Local has depth 1, so scaling it by nearClipPlane puts the origin exactly on the near plane.
    return {transform().position() + r * (local * nearClipPlane), glm::normalize(r * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec2 half = HalfExtentAtUnitDepth();
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const Vec2 ndc(local.x / (local.z * half.x), local.y / (local.z * half.y));
    const Vec2 pixel = (ndc + 1.0f) * 0.5f * engine().screenSize;
    return {pixel.x, pixel.y, local.z};
}

Camera* Camera::main(Engine& engine) {
    for (GameObject* o : engine.FindAllWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->enabled)
            return camera;
    return nullptr;
}

} // namespace engine
