#pragma once
// A picture tinted by a colour, drawn up to a fill amount (bars, badges, backgrounds).
#include "engine/ui/Color.h"
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

class Image : public UiElement {
  public:
    Color color{1, 1, 1, 1};
    std::string sprite; // the picture's name; empty draws a plain rectangle of the colour

    // How much of the picture is drawn, from 0 (none) to 1 (all); drawn clamped to that
    // range, so a bar given 1.5 shows full.
    float fillAmount = 1;
};

} // namespace engine
