#pragma once
// How a region's world looks around what it shows, set on the main camera's object: the sky
// behind everything (a gradient from the horizon up), the distance fog that fades far objects
// into the horizon's colour, and a soft rim of light along the edges that turn away from the
// camera, which lifts creatures off the background. Without one the renderer uses these
// defaults.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Environment : public Component {
  public:
    Vec3 skyTop{0.36f, 0.56f, 0.78f};     // linear RGB at the top of the screen
    Vec3 skyHorizon{0.72f, 0.82f, 0.88f}; // and at its bottom
    Vec3 fogColour{0.72f, 0.82f, 0.88f};
    // Distances from the camera where the fog starts and where it hides everything; no fog
    // when the end is not beyond the start.
    float fogStart = 0;
    float fogEnd = 0;
    Vec3 rimColour{1.0f, 0.95f, 0.85f};
    float rimStrength = 0.35f; // 0: no rim light
};

} // namespace engine
