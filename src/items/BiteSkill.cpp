#include "items/BiteSkill.h"

#include "engine/Audio.h"
#include "engine/Registry.h"

void BiteSkill::Build(int upgradeCount) {
    SetStrength(upgradeCount);
    skillDescription = "Deal " + std::to_string(SkillDamageAmount()) + " damage";
}

std::shared_ptr<BaseSkill> BiteSkill::Clone() const {
    auto copy = std::make_shared<BiteSkill>();
    CopyAuthoredTo(*copy);
    copy->skillIcon = skillIcon;
    copy->skillSFX = skillSFX;
    return copy;
}

void BiteSkill::Use(Creature&, Creature&, BattleManager&, Turn) {}

void BiteSkill::Register(engine::Registry& r) {
    r.Asset<BiteSkill>("BiteSkill")
        .Base<BaseSkill>()
        .Field("skillIcon", &BiteSkill::skillIcon)
        .Field("skillSFX", &BiteSkill::skillSFX);
}
