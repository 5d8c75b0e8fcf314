#pragma once
// A spot of a mutation template where an extra part may grow. It sits on a child of a body
// part that also carries the AttachmentPoint the new part hangs on.
#include "campaign/MutationPointRequirement.h"
#include "campaign/MutationPointRestriction.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Registry;
}

class MutationPoint : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> point; // its own object, set when created
    MutationPointRestriction mutationPointRestriction = MutationPointRestriction::None;
    MutationPointRequirement mutationPointRequirement = MutationPointRequirement::Optional;

    void OnCreate() override;
};
