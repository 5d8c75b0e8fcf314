#pragma once
// The fur of an animal whose template says it is furry: once its parts stand, hair cards
// grow on the surface of each of its shapes, combed and sized by the strokes of its fur
// style, and follow each part from then on (HairCards, drawn by the renderer). The cards are
// painted where the parts stood then, when they are first drawn.
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Mesh.h"
#include "fur/FurCache.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class MeshShape;
struct Model;
class Registry;
} // namespace engine

namespace FurFactory {

struct FurStyle;

class FurCoat : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    bool furry = false;
    // Parts (by object name) that stay bare, such as a head whose eyes must show.
    std::vector<std::string> bareParts;
    engine::AssetRef<FurStyle> style;

    void OnUpdate() override;
    // Whether the fur has been made; how many hairs it has.
    bool grown() const { return grown_; }
    std::size_t hairs() const { return hairs_; }

    // The surface of a simple shape in its object's space, with normals and tangents for
    // combing: a box's faces in a grid, a sphere or capsule as the ellipsoid within it.
    static FurCache::Skin SkinOf(const engine::MeshShape& shape);
    // A model's surface for fur: the ellipsoid within its bounds.
    static FurCache::Skin SkinOf(const engine::Model& model);

  private:
    void Grow();

    bool grown_ = false;
    std::size_t hairs_ = 0;
};

} // namespace FurFactory
