#pragma once
// The sign above the enemy that shows its next move: an attack with its damage, a block, a
// buff, or nothing for a move of category Skill. A tap on it says the move in words.
#include "engine/Component.h"

#include <memory>
#include <string>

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
    engine::Ref<engine::GameObject> explanation; // shown by a tap on the sign
    engine::Ref<engine::Text> explanationText;

    // Shows the symbol of the move's category; an attack reads "4", or "4x3" for 3 strikes.
    void Visualize(const std::shared_ptr<BaseSkill>& _skill);
    void DisableAll();
    // Bound to the sign's button: shows the shown move in words, or hides them again.
    void Explain();
    // "Attacks for 96", "Attacks 3 times for 4", "Raises its block by 5", "Grows stronger";
    // empty for a move the sign does not show.
    static std::string Describe(const BaseSkill& move);

  private:
    std::shared_ptr<BaseSkill> _shown; // the move the symbols show, or null
};
