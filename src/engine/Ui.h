#pragma once
// User interface: rectangles against a portrait reference resolution, widgets, pointer events.
#include "engine/Math.h"

namespace engine {

class Engine;

class Ui {
  public:
    explicit Ui(Engine& engine);
    // Turns the frame's touches and mouse into clicks and drags on widgets.
    void DispatchPointer();

  private:
    Engine& engine_;
};

} // namespace engine
