/*
 * Keeps the symbols and the worded explanation in step with one stored move. Visualize clears the
 * sign through DisableAll, remembers the move and shows one symbol; Explain later builds its
 * sentence from that remembered move with Describe. A move of category Skill is not remembered, so
 * a tap on the sign then opens nothing.
 */
#include "battle/IntentionSign.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}
} // namespace

void IntentionSign::DisableAll() {
    Show(attack, false);
    Show(block, false);
    Show(buff, false);
    _shown = nullptr;
    Show(explanation, false);
}

std::string IntentionSign::Describe(const BaseSkill& move) {
    const std::string amount = std::to_string(move.SkillDamageAmount());
    switch (move.skillType) {
    case SkillType::Attack:
        // The amount is per strike and not multiplied: 4 damage with 3 repeats reads "Attacks 3
        // times for 4".
        if (move.RepeatXTimes() > 1)
            return "Attacks " + std::to_string(move.RepeatXTimes()) + " times for " + amount;
        return "Attacks for " + amount;
    case SkillType::Block:
        return "Raises its block by " + amount;
    case SkillType::Buff:
        return "Grows stronger";
    case SkillType::Skill:
        break;
    }
    return "";
}

void IntentionSign::Explain() {
    if (!explanation)
        return;
    const std::string words = _shown ? Describe(*_shown) : "";
    // One test serves as both toggle and guard: open words are closed, and a move without words
    // leaves the panel hidden.
    if (words.empty() || explanation->activeSelf()) {
        explanation->SetActive(false);
        return;
    }
    if (explanationText)
        explanationText->text = words + " on its turn";
    explanation->SetActive(true);
}

void IntentionSign::Visualize(const std::shared_ptr<BaseSkill>& _skill) {
    // Cleared first, so the symbol and the words of the previous move cannot stay beside the new
    // one.
    DisableAll();
    if (!_skill)
        return;
    if (_skill->skillType != SkillType::Skill)
        _shown = _skill;
    switch (_skill->skillType) {
    case SkillType::Buff:
        Show(buff, true);
        break;
    case SkillType::Block:
        Show(block, true);
        break;
    case SkillType::Attack: {
        std::string text = std::to_string(_skill->SkillDamageAmount());
        if (_skill->RepeatXTimes() > 1)
            text += "x" + std::to_string(_skill->RepeatXTimes());
        if (damageText)
            damageText->text = text;
        Show(attack, true);
        break;
    }
    case SkillType::Skill:
        break;
    }
}

void IntentionSign::Register(engine::Registry& r) {
    r.Component<IntentionSign>("IntentionSign")
        .Field("attack", &IntentionSign::attack)
        .Field("block", &IntentionSign::block)
        .Field("buff", &IntentionSign::buff)
        .Field("damageText", &IntentionSign::damageText)
        .Field("explanation", &IntentionSign::explanation)
        .Field("explanationText", &IntentionSign::explanationText)
        .Method("Explain", &IntentionSign::Explain);
}
