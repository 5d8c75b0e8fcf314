#pragma once
// The gestures InputManager raises, each a type of its own. Listeners are called in the
// order they were added, with the arguments shown.
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Math.h"

// The touch that began.
class OnTouchPhaseBegan : public engine::Event<const engine::Touch&> {};
// Distance in pixels from where the touch began, and the swipe direction (or zero).
class OnTouchPhaseMoved : public engine::Event<float, engine::Vec2> {};
// The touch that ended.
class OnTouchPhaseEnded : public engine::Event<const engine::Touch&> {};
// The touch held still, and the real seconds it has been still since it began.
class OnTouchPhaseStationary : public engine::Event<const engine::Touch&, float> {};
// Change of the distance between two fingers in pixels: zero or negative.
class OnPinchIn : public engine::Event<float> {};
// Change of the distance between two fingers in pixels: positive.
class OnPinchOut : public engine::Event<float> {};
