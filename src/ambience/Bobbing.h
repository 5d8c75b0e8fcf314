#pragma once
// Endless up-and-down bobbing on chained one-second tweens of the world position, shared by
// the decorative movers. Each move is relative to where the last one ended.
#include "engine/Component.h"

namespace ambience {

// Starts bobbing `owner`'s object now, or after `delay` seconds of game time when not 0.
void StartBobbing(engine::Component& owner, float upperLimit, float lowerLimit, float delay);

} // namespace ambience
