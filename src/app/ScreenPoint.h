#pragma once
// Where a finger touches an object: a user-interface element at its rectangle's centre, a
// scene object where the main camera shows it.
#include "engine/Math.h"

#include <stdexcept>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// An object that no finger can touch now; the message says why (behind the camera, off the
// screen at 1200,40, no main camera).
class NotOnScreen : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether the object is an element of a canvas (else a scene object the camera shows).
bool IsUiElement(const engine::GameObject& object);

// The screen pixel (x right, y up from the bottom left) a finger touches `object` at; throws
// NotOnScreen, naming the object as `name`, when that is nowhere on the screen.
engine::Vec2 ScreenPointOf(engine::Engine& engine, engine::GameObject& object,
                           const std::string& name);
// The same against the user interface's last layout, for a caller that laid it out since
// the last frame.
engine::Vec2 ScreenPointAsLaidOut(engine::Engine& engine, engine::GameObject& object,
                                  const std::string& name);
