#include "items/BaseSkill.h"

#include "engine/Registry.h"

void BaseSkill::Build(int) {}

void BaseSkill::SetStrength(int upgradeCount) {
    _upgradeCount = upgradeCount;
    // 32-bit wrap-around, no bounds: a negative count or scaling lowers the amount.
    _skillDamageAmount = static_cast<int>(static_cast<unsigned>(baseDamage) +
                                          static_cast<unsigned>(upgradeCount) *
                                              static_cast<unsigned>(_upgradeScaling));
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
        .Field("baseDamage", &BaseSkill::baseDamage)
        .Field("_upgradeScaling", &BaseSkill::_upgradeScaling);
}
