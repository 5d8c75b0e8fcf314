#pragma once
// Roots the hairs of a fur on a painted mesh, for tools that start from a bare mesh: the same
// pattern of points on every triangle, and one card of two triangles per hair, folded onto
// its root until the painter rebuilds it.
#include "engine/Mesh.h"

namespace FurFactory {

class Fur;

class HairPlacer {
  public:
    // Replaces the hairs of `fur` and the whole of `furMesh` (in the painted mesh's space).
    // Triangles whose corners name no vertex get no hairs.
    static void Place(const engine::Mesh& meshToPaint, int hairsPerTriangle, Fur& fur,
                      engine::Mesh& furMesh);
};

} // namespace FurFactory
