#pragma once
// Colours of the user interface: red, green, blue and alpha, each from 0 to 1.
#include "engine/Math.h"

namespace engine {

using Color = Vec4;

// A colour from 8-bit channels, the way artists write them.
inline Color Rgba8(int r, int g, int b, int a = 255) {
    return Color(r, g, b, a) / 255.0f;
}

} // namespace engine
