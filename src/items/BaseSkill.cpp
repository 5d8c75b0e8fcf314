#include "items/BaseSkill.h"

#include "core/HitPoints.h"
#include "engine/Registry.h"

void BaseSkill::Build(int) {}

void BaseSkill::SetStrength(int upgradeCount) {
    _upgradeCount = upgradeCount;
    // A negative count or scaling lowers the amount, but never below 0: a card of negative
    // damage would heal its target, one of negative block would weaken its user. The saved
    // count can be anything, so the sum is taken in 64 bits and bounded.
    _skillDamageAmount = HitPoints::Amount(static_cast<long long>(baseDamage) +
                                           static_cast<long long>(upgradeCount) * _upgradeScaling);
}

void BaseSkill::CopyAuthoredTo(BaseSkill& copy) const {
    copy.skillType = skillType;
    copy.skillName = skillName;
    copy.baseDamage = baseDamage;
    copy._upgradeScaling = _upgradeScaling;
}

void BaseSkill::Register(engine::Registry& r) {
    r.Enum<SkillType>("SkillType", {{"Attack", SkillType::Attack},
                                    {"Block", SkillType::Block},
                                    {"Skill", SkillType::Skill},
                                    {"Buff", SkillType::Buff}});
    r.Asset<BaseSkill>("BaseSkill")
        .Field("skillType", &BaseSkill::skillType)
        .Field("skillName", &BaseSkill::skillName)
        .Field("baseDamage", &BaseSkill::baseDamage, {0, HitPoints::kMost})
        .Field("_upgradeScaling", &BaseSkill::_upgradeScaling);
}
