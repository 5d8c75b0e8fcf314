#pragma once
// The fur of an animal model: one hair card of four vertices per hair, each rooted on a
// triangle of the animal's painted mesh.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Registry;
} // namespace engine

namespace FurFactory {

class Fur : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> AnimalModel;
    // Full-size hair cards in the fur mesh's space: hair h uses 4h to 4h + 3.
    std::vector<engine::Vec3> Vertices;
    // Per hair: barycentric weights of its root in x, y, z, and in w the index of the painted
    // mesh's triangle it sits on (used truncated).
    std::vector<engine::Vec4> FurBaryCentrics;
    float Length = 1;
    float Width = 1;
    bool IsSkinnedModel = false;
};

} // namespace FurFactory
