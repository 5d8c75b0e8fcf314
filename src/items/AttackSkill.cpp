/*
 * An attack card that is cloned from its authored asset, built to a strength and then played as a
 * single hit through the battle arena.
 */
#include "items/AttackSkill.h"

#include "engine/Audio.h"
#include "engine/Registry.h"

void AttackSkill::Build(int attackUpgrades) {
    // Must come before the text, which quotes its result: baseDamage 5, scaling 2 and 3 upgrades
    // give "Deal 11 damage".
    SetStrength(attackUpgrades);
    skillDescription = "Deal " + std::to_string(SkillDamageAmount()) + " damage";
}

std::shared_ptr<BaseSkill> AttackSkill::Clone() const {
    auto copy = std::make_shared<AttackSkill>();
    CopyAuthoredTo(*copy);
    copy->skillIcon = skillIcon;
    copy->skillSFX = skillSFX;
    return copy;
}

void AttackSkill::Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) {
    battleManager.PlayHit({SkillDamageAmount(), 1, skillIcon, skillSFX}, origin, target, turn);
}

void AttackSkill::Register(engine::Registry& r) {
    r.Asset<AttackSkill>("AttackSkill")
        .Base<BaseSkill>()
        .PictureField("skillIcon", &AttackSkill::skillIcon)
        .Field("skillSFX", &AttackSkill::skillSFX);
}
