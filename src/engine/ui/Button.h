#pragma once
// A button: a press and a release over it, while it is interactable, is a click.
#include "engine/Event.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Button : public UiElement {
  public:
    // A button that is not interactable still takes the pointer but ignores clicks.
    bool interactable = true;
    Event<> onClick;
};

} // namespace engine
