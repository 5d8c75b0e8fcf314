/*
 * Registers heal cards as assets, while Clone throws an error naming the card and Use leaves both
 * creatures as they were.
 */
#include "items/HealSkill.h"

#include "engine/Registry.h"
#include "items/NotImplementedError.h"

std::shared_ptr<BaseSkill> HealSkill::Clone() const {
    throw NotImplementedError("HealSkill '" + skillName + "' cannot be copied into a deck");
}

void HealSkill::Use(Creature&, Creature&, BattleArena&, Turn) {}

void HealSkill::Register(engine::Registry& r) {
    r.Asset<HealSkill>("HealSkill").Base<BaseSkill>();
}
