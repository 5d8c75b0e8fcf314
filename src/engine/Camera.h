#pragma once
// A perspective camera looking along its transform's +z, with its transform's +y up; the
// transform's scale is ignored. Screen points are pixels of Engine::screenSize with (0, 0) at
// the bottom-left corner and y up.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60; // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // Screen width over height.
    float aspect() const;
    // The ray from the near plane through a pixel, with a unit direction.
    Ray ScreenPointToRay(const Vec2& pixel) const;
    // (pixel x, pixel y, depth along the camera's forward axis); depth <= 0 is behind the
    // camera, where the pixel means nothing.
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    // The first active and enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main(Engine& engine);

  private:
    // Half the screen's extent at depth 1: (tan(fov/2) * aspect, tan(fov/2)).
    Vec2 HalfExtentAtUnitDepth() const;
};

} // namespace engine
