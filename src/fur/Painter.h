#pragma once
// Paints the look of fur into the vertex colours of an animal's mesh and rebuilds the hair
// cards from them: red and green comb the hair along the tangent and bitangent, blue is the
// length (0 to 1), alpha the lift away from the surface.
//
// Each painting operation changes the vertices whose world position (through `animal`) lies
// strictly within `radius` of the brush position `pos`, then rebuilds the fur mesh. `animal`
// takes the mesh's vertices to the space the brush position is in.
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstddef>

namespace engine {
struct Mesh;
class Registry;
} // namespace engine

namespace FurFactory {

class Fur;

class Painter : public engine::Component {
  public:
    // Declares the type for scenes.
    static void Register(engine::Registry& r);

    // The brush position of the previous direction stroke.
    static engine::Vec3 _storedPos;

    // Combs the hair the way the brush moved since the previous direction stroke.
    static void PaintDirection(const engine::Mat4& animal, engine::Vec3 pos,
                               engine::Mesh& meshToPaint, engine::Mesh& FurMesh, Fur& fur,
                               float strength, float radius);
    // Sets the length to `strength` (replace), or adds it, kept within 0 to 1.
    static void PaintLength(const engine::Mat4& animal, engine::Vec3 pos, engine::Mesh& meshToPaint,
                            engine::Mesh& FurMesh, Fur& fur, float strength, float radius,
                            bool replace);
    // The same for the lift.
    static void PaintLift(const engine::Mat4& animal, engine::Vec3 pos, engine::Mesh& meshToPaint,
                          engine::Mesh& FurMesh, Fur& fur, float strength, float radius,
                          bool replace);
    // Rebuilds every hair card of `FurMesh` from the painted colours; `strength` is unused.
    // A hair whose triangle or vertices lie outside the meshes is left as it was. Returns
    // how many hairs were left so.
    static std::size_t SetHairs(engine::Mesh& FurMesh, const engine::Mesh& meshToPaint, Fur& fur,
                                float strength);
};

} // namespace FurFactory
