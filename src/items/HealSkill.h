#pragma once
// A heal card: what it would do is not designed yet, so it cannot enter a deck.
#include "items/BaseSkill.h"

class HealSkill : public BaseSkill {
  public:
    static void Register(engine::Registry& r);

    // Throws NotImplementedError: a heal card has no run-time copy.
    std::shared_ptr<BaseSkill> Clone() const override;
    // Does nothing.
    void Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) override;
};
