#pragma once
// A text label.
#include "engine/ui/Color.h"
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

class Text : public UiElement {
  public:
    std::string text;
    int fontSize = 14; // in reference pixels
    Color color{0, 0, 0, 1};
};

} // namespace engine
