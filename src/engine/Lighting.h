#pragma once
// How the scene a camera sees is lit: one directional light, the light everywhere beside it,
// and the sky behind everything. A Lighting goes on the main camera's object; a scene without
// one is lit as a default Light.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Light {
    Vec3 direction{0.35f, -1.0f, 0.45f}; // where the light goes, in the world's frame
    Vec3 colour{1, 1, 1};                // the light's colour, which tints every shape
    float ambient = 0.45f;               // the brightness of a face the light misses
    float diffuse = 0.6f;                // what the light adds to a face it meets square on
    Vec3 sky{0.53f, 0.70f, 0.82f};       // behind everything
};

class Lighting : public Component {
  public:
    Vec3 direction = Light().direction;
    Vec3 colour = Light().colour;
    float ambient = Light().ambient;
    float diffuse = Light().diffuse;
    Vec3 sky = Light().sky;

    Light light() const { return {direction, colour, ambient, diffuse, sky}; }
};

} // namespace engine
