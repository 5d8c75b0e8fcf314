#pragma once
// The unit meshes of the engine's simple shapes, one unit across on every axis around the
// origin. A capsule's vertices also say which half they belong to, so the shader can stretch
// its middle and keep its ends round.
#include "engine/MeshShape.h"

#include <cstdint>
#include <vector>

namespace render {

struct ShapeVertex {
    float position[3];
    float normal[3];
    float half; // capsule: +1 upper end, -1 lower end; 0 for other shapes
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;

    static ShapeMesh Make(engine::MeshPrimitive primitive);
};

} // namespace render
