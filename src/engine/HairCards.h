#pragma once
// The hair cards of a fur, in the object's own space: two triangles per hair, coloured per
// vertex. The renderer draws every object's cards together, in one batch.
#include "engine/Component.h"
#include "engine/Mesh.h"

namespace engine {

class HairCards : public Component {
  public:
    Mesh cards;

    // Listed with the engine's hair cards while it exists.
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace engine
