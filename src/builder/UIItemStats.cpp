/*
 * Fills the stats panel from one item. VisualizeStats writes the name, then has the skills listed
 * and tallied, then turns the tallies into bar lengths, and last writes the numeric labels. The
 * score fields carry the tallies from the second step to the third, so that order matters. The
 * labels are worked out separately, from cards built at the item's level, and do not depend on the
 * scores.
 */
#include "builder/UIItemStats.h"

#include "builder/UIItemStatsSkillcard.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"
#include "items/Item.h"

#include <algorithm>
#include <exception>
#include <memory>

void UIItemStats::VisualizeStats(const Item& item) {
    if (itemNameTxt) {
        itemNameTxt->gameObject().SetActive(true);
        itemNameTxt->text = item.ItemName();
    }
    // Must precede VisualizeScores: it zeroes the tallies and counts this item's skills, which the
    // next call scales.
    FillSkillCards(item);
    VisualizeScores(item);
    ShowValues(item);
}

int UIItemStats::CardAmount(const BaseSkill& skill, int upgradeCount) {
    try {
        // Build runs on a clone because the skill belongs to the item and is const here.
        const std::shared_ptr<BaseSkill> card = skill.Clone();
        card->Build(upgradeCount);
        // A repeat count of 0 still counts as one strike: damage 6 gives 6 with no repeats and 18
        // with three.
        return card->SkillDamageAmount() * std::max(1, card->RepeatXTimes());
    } catch (const std::exception&) {
        return 0; // a kind the battle leaves out of the deck, and says so there
    }
}

void UIItemStats::ShowValues(const Item& item) {
    long long amounts[4] = {}; // by SkillType: Attack, Block, Skill, Buff
    // Two attack skills worth 6 and 4 add up to 10 under Attack. The mask keeps the index within
    // the four sums. Buff amounts are summed too, but no label shows them.
    for (const auto& skill : item.Skills())
        if (skill)
            amounts[static_cast<int>(skill->skillType) & 3] +=
                CardAmount(*skill, item.UpgradeCount());
    const std::pair<const engine::Ref<engine::Text>*, long long> values[] = {
        {&healthValueTxt, static_cast<long long>(item.WorkingStats().Health())},
        {&attackValueTxt, amounts[static_cast<int>(SkillType::Attack)]},
        {&blockValueTxt, amounts[static_cast<int>(SkillType::Block)]},
        {&skillValueTxt, amounts[static_cast<int>(SkillType::Skill)]}};
    // Each label is optional; one that is not set is passed over.
    for (const auto& [label, value] : values)
        if (*label)
            (*label)->text = std::to_string(value);
}

void UIItemStats::ResetCards() {
    for (const auto& card : skillCards)
        if (card)
            card->gameObject().SetActive(false);
}

void UIItemStats::ResetScores() {
    _attackScore = 0;
    _blockScore = 0;
    _skillScore = 0;
}

// Shows a slot and writes its text. A slot beyond the list or left unset is logged once per panel,
// and the caller carries on.
void UIItemStats::ShowCard(std::size_t slot, const std::string& text) {
    if (slot >= skillCards.size() || !skillCards[slot]) {
        if (!_reportedFewSlots)
            engine().log().Log("UIItemStats: " + std::to_string(skillCards.size()) +
                               " card slots are too few for an item's skills; the rest are "
                               "counted but not shown");
        _reportedFewSlots = true;
        return;
    }
    skillCards[slot]->gameObject().SetActive(true);
    skillCards[slot]->SetSkillName(text);
}

void UIItemStats::FillSkillCards(const Item& item) {
    // Hides the slots of the previous item, which may have had more skills than this one.
    ResetCards();
    ResetScores();
    const auto& skills = item.Skills();
    if (skills.empty()) {
        // An item without skills shows "None" in the first slot, and its tallies stay at zero.
        ShowCard(0, "None");
        return;
    }
    // The slot number is the skill's own index, so a null skill leaves its slot hidden and the
    // later ones do not move up.
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (!skills[i])
            continue;
        ShowCard(i, skills[i]->skillName);
        // Tallied even when ShowCard found no slot, so the bars cover the skills that are not
        // listed.
        AddUpSkillScore(*skills[i]);
    }
}

void UIItemStats::AddUpSkillScore(const BaseSkill& skill) {
    switch (skill.skillType) {
    case SkillType::Attack:
        _attackScore += scoreMultiplier;
        break;
    case SkillType::Block:
        _blockScore += scoreMultiplier;
        break;
    case SkillType::Skill:
        _skillScore += scoreMultiplier;
        break;
    // Buffs have no bar and add to no score.
    case SkillType::Buff:
        break;
    }
}

// Health 50 with a divider of 100 gives 0.5, whatever the level. Two attack skills at 0.2 each
// tally 0.4, and two upgrades make that 0.8; with no upgrades the three skill bars are empty.
void UIItemStats::VisualizeScores(const Item& item) {
    // A divider of zero or less has no meaning: the bar then shows nothing.
    _healthScore = divider > 0 ? static_cast<float>(item.WorkingStats().Health()) / divider : 0;
    const auto level = static_cast<float>(item.UpgradeCount());
    // Scales the tallies in place, so a second call without a new FillSkillCards would apply the
    // level twice.
    _attackScore *= level;
    _blockScore *= level;
    _skillScore *= level;
    const std::pair<const engine::Ref<engine::Image>*, float> bars[] = {{&healtBar, _healthScore},
                                                                        {&attackBar, _attackScore},
                                                                        {&blockBar, _blockScore},
                                                                        {&skillBar, _skillScore}};
    for (const auto& [bar, score] : bars)
        if (*bar)
            (*bar)->fillAmount = score;
}

void UIItemStats::Register(engine::Registry& r) {
    using S = UIItemStats;
    r.Component<S>("UIItemStats")
        .Field("itemNameTxt", &S::itemNameTxt)
        .Field("healtBar", &S::healtBar)
        .Field("attackBar", &S::attackBar)
        .Field("blockBar", &S::blockBar)
        .Field("skillBar", &S::skillBar)
        .Field("healthValueTxt", &S::healthValueTxt)
        .Field("attackValueTxt", &S::attackValueTxt)
        .Field("blockValueTxt", &S::blockValueTxt)
        .Field("skillValueTxt", &S::skillValueTxt)
        .Field("skillCards", &S::skillCards)
        .Field("divider", &S::divider)
        .Field("scoreMultiplier", &S::scoreMultiplier);
}
