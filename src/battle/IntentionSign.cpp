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
}

void IntentionSign::Visualize(const std::shared_ptr<BaseSkill>& _skill) {
    DisableAll();
    if (!_skill)
        return;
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
        .Field("damageText", &IntentionSign::damageText);
}
