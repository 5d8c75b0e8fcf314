#pragma once
// On the root of a mutation template: its spots, in the order they are filled.
#include "engine/Component.h"

#include <vector>

namespace engine {
class Registry;
}

class MutationPoint;

class MutationMarker : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    std::vector<engine::Ref<MutationPoint>> mutationPoints;
};
