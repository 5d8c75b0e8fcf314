/*
 * Gives the playing creature block equal to the computed amount; Build refreshes that amount and
 * its text, and Use passes it to the arena.
 */
#include "items/BlockSkill.h"

#include "engine/Audio.h"
#include "engine/Registry.h"

void BlockSkill::Build(int blockUpgrades) {
    SetStrength(blockUpgrades);
    skillDescription = "Block " + std::to_string(SkillDamageAmount()) + " damage";
}

std::shared_ptr<BaseSkill> BlockSkill::Clone() const {
    auto copy = std::make_shared<BlockSkill>();
    CopyAuthoredTo(*copy);
    // CopyAuthoredTo is the base's; this class's own field is copied by hand.
    copy->skillSFX = skillSFX;
    return copy;
}

void BlockSkill::Use(Creature& origin, Creature&, BattleArena& battleManager, Turn turn) {
    battleManager.AddBlock(SkillDamageAmount(), skillSFX, origin, turn);
}

void BlockSkill::Register(engine::Registry& r) {
    r.Asset<BlockSkill>("BlockSkill").Base<BaseSkill>().Field("skillSFX", &BlockSkill::skillSFX);
}
