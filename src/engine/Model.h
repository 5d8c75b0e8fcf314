#pragma once
// A mesh read from a model file of the content (models/NAME.obj), shared by every object
// that shows it, with the box around its vertices. The content reads it without normals and
// tangents: they are made by whoever draws it, as a headless run never does.
#include "engine/Asset.h"
#include "engine/Mesh.h"

#include <vector>

namespace engine {

struct Model : Asset {
    Mesh mesh;
    Vec3 lo{0}, hi{0}; // the bounds of its vertices

    // Sets the bounds from the mesh's vertices.
    void Measure();
    // The mesh's normals, one a vertex: its own when it has them, else made from its faces.
    std::vector<Vec3> Normals() const;
};

} // namespace engine
