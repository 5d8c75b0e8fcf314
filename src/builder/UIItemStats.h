#pragma once
// The item stats panel: the selected item's name, its skill cards by name, and four bars.
// Health follows the item's working health; attack, block and skill grow with the number of
// skills of their kind and with the upgrade count. Beside each bar, when the scene gives it a
// label, the number behind it: the item's health, and what its attack, block and skill cards
// deal or give in all at the item's level.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Registry;
class Text;
} // namespace engine

class BaseSkill;
class Item;
class UIItemStatsSkillcard;

class UIItemStats : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> itemNameTxt;
    engine::Ref<engine::Image> healtBar;
    engine::Ref<engine::Image> attackBar;
    engine::Ref<engine::Image> blockBar;
    engine::Ref<engine::Image> skillBar;
    engine::Ref<engine::Text> healthValueTxt;
    engine::Ref<engine::Text> attackValueTxt;
    engine::Ref<engine::Text> blockValueTxt;
    engine::Ref<engine::Text> skillValueTxt;
    std::vector<engine::Ref<UIItemStatsSkillcard>> skillCards; // used in order
    float divider = 100;          // working health that fills the health bar
    float scoreMultiplier = 0.2f; // bar fraction per skill of a kind

    void VisualizeStats(const Item& item);
    void FillSkillCards(const Item& item);
    void ResetCards();
    void AddUpSkillScore(const BaseSkill& skill);
    void VisualizeScores(const Item& item);
    void ResetScores();

    float HealthScore() const { return _healthScore; }
    float AttackScore() const { return _attackScore; }
    float BlockScore() const { return _blockScore; }
    float SkillScore() const { return _skillScore; }

    // The amount a skill's card has at an upgrade level (times its strikes); 0 for a kind
    // that cannot be played.
    static int CardAmount(const BaseSkill& skill, int upgradeCount);

  private:
    void ShowValues(const Item& item);
    void ShowCard(std::size_t slot, const std::string& text);

    float _healthScore = 0;
    float _attackScore = 0;
    float _blockScore = 0;
    float _skillScore = 0;
    bool _reportedFewSlots = false;
};
