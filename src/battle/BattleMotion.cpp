/*
 * Drives the creatures' animators from the battle's state. OnUpdate looks at the manager's two
 * creatures each frame, starts the breathing of one it has not seen before and triggers the defeat
 * once, while Struck triggers the flash when a hit lands. AnimatorOf is shared by both and adds
 * the animator when it is first needed.
 */
#include "battle/BattleMotion.h"

#include "battle/BattleManager.h"
#include "creature/Creature.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Animator.h"

#include <algorithm>

engine::Animator* BattleMotion::AnimatorOf(Creature& creature) {
    engine::GameObject& o = creature.gameObject();
    auto* animator = o.GetComponent<engine::Animator>();
    // A creature that already has an animator keeps it with its own clips; the three set here go
    // to a new one.
    if (!animator) {
        animator = o.AddComponent<engine::Animator>();
        animator->clips = {
            {"breathe", breathe, false}, {"hit", hit, false}, {"beaten", beaten, true}};
    }
    return animator;
}

void BattleMotion::OnUpdate() {
    // Forgets creatures that no longer exist.
    std::erase_if(seen_, [](const Seen& s) { return !s.creature; });
    if (!battleManager)
        return;
    for (Creature* creature : {battleManager->player.get(), battleManager->enemy.get()}) {
        if (!creature || creature->destroying())
            continue;
        auto at = std::find_if(seen_.begin(), seen_.end(),
                               [&](const Seen& s) { return s.creature.get() == creature; });
        if (at == seen_.end()) {
            AnimatorOf(*creature)->SetTrigger("breathe");
            seen_.push_back({creature, false});
            // push_back may move the vector's storage, so the iterator is taken anew.
            at = seen_.end() - 1;
        }
        // A creature first seen at 0 HP, before its HP is set, is not beaten: HP of 0, then 30,
        // then 0 triggers the defeat once, at the last step. `beaten` is not reset, so healing and
        // falling again does not repeat it.
        if (creature->battleStats.CurrentHp() > 0)
            at->stood = true;
        else if (at->stood && !at->beaten) {
            at->beaten = true;
            AnimatorOf(*creature)->SetTrigger("beaten");
        }
    }
}

void BattleMotion::Struck(Turn struck) {
    if (!battleManager)
        return;
    Creature* creature =
        struck == Turn::Player ? battleManager->player.get() : battleManager->enemy.get();
    if (creature && !creature->destroying())
        AnimatorOf(*creature)->SetTrigger("hit");
}

void BattleMotion::Register(engine::Registry& r) {
    r.Component<BattleMotion>("BattleMotion")
        .Field("battleManager", &BattleMotion::battleManager)
        .Field("breathe", &BattleMotion::breathe)
        .Field("hit", &BattleMotion::hit)
        .Field("beaten", &BattleMotion::beaten);
}
