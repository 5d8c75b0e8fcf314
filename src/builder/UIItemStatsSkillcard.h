#pragma once
// One card slot of the item stats panel: the name of one skill of the shown item.
#include "engine/Component.h"

#include <string>

namespace engine {
class Registry;
class Text;
} // namespace engine

class UIItemStatsSkillcard : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> skillNameTxt;

    void SetSkillName(const std::string& text);
};
