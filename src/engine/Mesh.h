#pragma once
// A triangle mesh as tools edit it and the renderer draws it: per-vertex positions, normals,
// tangents (direction in x, y, z, handedness in w) and colours, and the triangles as three
// vertex indices each. The per-vertex lists may be shorter than the vertex list (a mesh
// without colours has none); readers check every index they take from the mesh.
#include "engine/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec4> colors; // red, green, blue, alpha as floats
    std::vector<int> triangles;

    std::size_t triangleCount() const { return triangles.size() / 3; }
};

} // namespace engine
