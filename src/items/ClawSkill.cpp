/*
 * Plays a card that lands its damage several times: the per-hit amount and the repeat count both
 * go into the text and into one PlayClaw call.
 */
#include "items/ClawSkill.h"

#include "engine/Audio.h"
#include "engine/Registry.h"

void ClawSkill::Build(int upgradeCount) {
    SetStrength(upgradeCount);
    // An amount of 4 with 3 repeats reads "Deal 4 damage 3 times": the figure is per hit, not the
    // total of 12.
    skillDescription = "Deal " + std::to_string(SkillDamageAmount()) + " damage " +
                       std::to_string(RepeatXTimes()) + " times";
}

std::shared_ptr<BaseSkill> ClawSkill::Clone() const {
    auto copy = std::make_shared<ClawSkill>();
    CopyAuthoredTo(*copy);
    copy->skillIcon = skillIcon;
    copy->skillSFX = skillSFX;
    copy->_repeatXTimes = _repeatXTimes;
    return copy;
}

void ClawSkill::Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) {
    battleManager.PlayClaw({SkillDamageAmount(), RepeatXTimes(), skillIcon, skillSFX}, origin,
                           target, turn);
}

void ClawSkill::Register(engine::Registry& r) {
    r.Asset<ClawSkill>("ClawSkill")
        .Base<BaseSkill>()
        .PictureField("skillIcon", &ClawSkill::skillIcon)
        .Field("skillSFX", &ClawSkill::skillSFX)
        .Field("_repeatXTimes", &ClawSkill::_repeatXTimes, {0, 100});
}
