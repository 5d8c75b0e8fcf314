#pragma once
// A texture drawn as it is (item pictures), tinted by a colour.
#include "engine/ui/Color.h"
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

class RawImage : public UiElement {
  public:
    std::string texture; // the texture's name
    Color color{1, 1, 1, 1};
};

} // namespace engine
