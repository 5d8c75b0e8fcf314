#pragma once
// Makes a decorative object bob up and down for as long as it lives.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class Hover : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    float upperLimit = 0; // rise of each upward move, in world units
    float lowerLimit = 0; // sink of each downward move
    float delay = 0;      // seconds of game time before the first move; 0 starts at once

    void OnStart() override;
};
