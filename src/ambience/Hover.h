#pragma once
// Makes a decorative object bob up and down for as long as it lives.
#include "engine/Component.h"

class Hover : public engine::Component {
  public:
    float upperLimit = 0; // rise of each upward move, in world units
    float lowerLimit = 0; // sink of each downward move
    float delay = 0;      // seconds of game time before the first move; 0 starts at once

    void OnStart() override;
};
