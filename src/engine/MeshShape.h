#pragma once
// A mesh made of one simple shape, for authored objects until real meshes exist. The
// renderer draws it; switched off (enabled = false) it is not drawn.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class MeshPrimitive { Box, Sphere, Capsule };

class MeshShape : public Component {
  public:
    MeshPrimitive primitive = MeshPrimitive::Box;
    Vec3 size{1, 1, 1};      // extent along the object's local axes
    Vec4 colour{1, 1, 1, 1}; // linear RGBA
    // A soft blob shadow lies under this object and every shown shape below it (a
    // creature's heart), whether or not this shape itself is switched on.
    bool castsShadow = false;

    // Listed with the engine's shapes while it exists.
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace engine
