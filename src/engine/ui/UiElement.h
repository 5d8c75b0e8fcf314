#pragma once
// Base of the widgets that can stand between the pointer and what lies under them.
#include "engine/Component.h"

namespace engine {

class UiElement : public Component {
  public:
    // Takes the pointer: hides what lies under it and counts as "over the user interface".
    bool raycastTarget = true;

  private:
    friend class Ui;
    bool reportedMissingRect_ = false; // the log says once that it has no UiRect
};

} // namespace engine
