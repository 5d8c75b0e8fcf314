#pragma once
// A mesh read from a model file of the content (models/NAME.obj), shared by every object
// that shows it, with the box around its vertices.
#include "engine/Asset.h"
#include "engine/Mesh.h"

namespace engine {

struct Model : Asset {
    Mesh mesh;
    Vec3 lo{0}, hi{0}; // the bounds of its vertices

    // Sets the bounds from the mesh's vertices.
    void Measure();
};

} // namespace engine
