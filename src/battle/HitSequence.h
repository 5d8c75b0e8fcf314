#pragma once
// The motion and hits of a played card, in tween time: the attacker winds up (attack, bite)
// or lunges (claw), the hit lands after a fixed delay with its effects, damage, display
// update and end-of-battle check, the attacker returns, and an unblocked target recoils.
// A block card adds its block at once.
#include "core/Turn.h"
#include "engine/Asset.h"

namespace engine {
struct AudioClip;
}
struct CardHit;
class BattleManager;
class Creature;

class HitSequence {
  public:
    // Wind-up 0.1 s, hit at 0.3 s, return in 0.5 s.
    static void Strike(BattleManager& battleManager, const CardHit& hit, Creature& origin,
                       Creature& target, Turn turn);
    // Lunge 0.1 s, strikes from 0.5 s every 0.2 s, each reading the block anew; return in 1 s.
    static void Claw(BattleManager& battleManager, const CardHit& hit, Creature& origin,
                     Creature& target, Turn turn);
    static void Block(BattleManager& battleManager, int amount,
                      const engine::AssetRef<engine::AudioClip>& sfx, Creature& origin, Turn turn);
};
