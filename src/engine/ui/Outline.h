#pragma once
// A coloured outline drawn around the graphic of its object.
#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
};

} // namespace engine
