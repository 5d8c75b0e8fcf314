#pragma once
// One card widget of the battle display: shows a built card, and a tap on it plays the card
// and enforces the limit of two cards a turn. Held down, it shows the card's details instead,
// and letting go then plays nothing.
#include "engine/Component.h"
#include "engine/Tweens.h"
#include "items/SkillType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Outline;
class Registry;
class Text;
} // namespace engine
class BaseSkill;
class BattleManager;

class UISkillCard : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> cardType;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> skillCard; // looked up again on creation
    std::shared_ptr<BaseSkill> skillThisCardRepresents;
    engine::Ref<BattleManager> _battleManager;
    engine::Ref<engine::Outline> _uiOutline;
    engine::Ref<engine::Text> level;           // the card's upgrade level
    engine::Ref<engine::GameObject> spentMark; // shown over a card that can no longer be played
    engine::Ref<engine::Text> spentText;

    // How long a press lasts before it is a hold.
    static constexpr float kHoldSeconds = 0.4f;

    // Finds its own button and plays the card on its click.
    void OnCreate() override;
    // Follows a press on the card: a long one shows the details until it ends.
    void OnUpdate() override;

    void SetTitle(const std::string& _txt);
    void SetDescription(const std::string& _txt);
    void SetLevel(int upgradeLevel);
    // The category label and the outline colour.
    void SetCardType(SkillType _type);
    void SetCardColor(SkillType skillType);
    void SetOnSkillHandler(BattleManager& _b);
    void SetSkill(std::shared_ptr<BaseSkill> _skillThisCardRepresents);
    // The tap: play the card, lower it, count it; the second card of a turn lowers the hand.
    void UseCard();

    // Whether the card takes taps now; one that does not lets them through to what is behind.
    bool Usable() const;
    void SetUsable(bool usable);
    // The card cannot be played again this turn: the mark says why ("Played"); an empty
    // reason takes the mark away.
    void MarkSpent(const std::string& why);
    bool Spent() const;
    // Tweens of this widget, stopped when it goes back to the pool.
    void Track(engine::Tween tween) { _motion.push_back(tween); }
    void StopMotion();

  private:
    std::vector<engine::Tween> _motion;
    float _pressedFor = 0;
    bool _showingDetails = false; // the press that ends now was a hold, not a tap
};
