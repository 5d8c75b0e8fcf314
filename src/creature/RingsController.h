#pragma once
// The decorative rings of the builder's platform, shown around an empty creature.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class RingsController : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    // Shows the rings exactly when the builder's creature has no body parts.
    void ToggleRings();
};
