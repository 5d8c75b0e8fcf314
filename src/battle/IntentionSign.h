#pragma once
// The sign above the enemy that shows its next move: an attack with its damage, a block, a
// buff, or nothing for a move of category Skill.
#include "engine/Component.h"

#include <memory>

namespace engine {
class Registry;
class Text;
} // namespace engine
class BaseSkill;

class IntentionSign : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> attack;
    engine::Ref<engine::GameObject> block;
    engine::Ref<engine::GameObject> buff;
    engine::Ref<engine::Text> damageText;

    // Shows the symbol of the move's category; an attack reads "4", or "4x3" for 3 strikes.
    void Visualize(const std::shared_ptr<BaseSkill>& _skill);
    void DisableAll();
};
