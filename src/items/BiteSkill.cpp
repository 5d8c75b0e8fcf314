/*
 * Turns a skill strength into a damage amount and its card text, copies the card with its picture
 * and sound, and plays it as one hit through the arena.
 */
#include "items/BiteSkill.h"

#include "engine/Audio.h"
#include "engine/Registry.h"

void BiteSkill::Build(int upgradeCount) {
    // Set before the text, which prints the amount that results.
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

void BiteSkill::Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) {
    battleManager.PlayHit({SkillDamageAmount(), 1, skillIcon, skillSFX}, origin, target, turn);
}

void BiteSkill::Register(engine::Registry& r) {
    r.Asset<BiteSkill>("BiteSkill")
        .Base<BaseSkill>()
        .PictureField("skillIcon", &BiteSkill::skillIcon)
        .Field("skillSFX", &BiteSkill::skillSFX);
}
