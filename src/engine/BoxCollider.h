#pragma once
// A box that ray casts hit and bodies collide with, on its object's layer (0..31).
// Posed by the object's world transform and scaled by its lossy scale; a disabled collider
// or one on an inactive object takes no part in either.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class BoxCollider : public Component {
  public:
    Vec3 center{0, 0, 0}; // in the object's local frame
    Vec3 size{1, 1, 1};   // edge lengths in the object's local frame

    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace engine
