#pragma once
// What a played card asks of the battle it is played in: the hit sequences of the attack
// kinds and the block of a block card. The battle's manager implements it, so the cards
// (which sit below the battle and the creatures) name neither.
#include "core/Turn.h"
#include "engine/Asset.h"

#include <string>

namespace engine {
struct AudioClip;
}
class Creature;

// The hit of an attack card as its sequence needs it.
struct CardHit {
    int amount = 0;                          // damage of each strike
    int strikes = 1;                         // claw strikes; 1 for attack and bite
    std::string icon;                        // picture shown on the struck side
    engine::AssetRef<engine::AudioClip> sfx; // sound of each hit
};

class BattleArena {
  public:
    virtual ~BattleArena() = default;
    // Wind-up, one hit 0.3 s later, return (attack and bite cards).
    virtual void PlayHit(const CardHit& hit, Creature& origin, Creature& target, Turn turn) = 0;
    // Lunge, then hit.strikes strikes from 0.5 s, 0.2 s apart (claw cards).
    virtual void PlayClaw(const CardHit& hit, Creature& origin, Creature& target, Turn turn) = 0;
    // Block added at once; the block field rises when `origin` had none.
    virtual void AddBlock(int amount, const engine::AssetRef<engine::AudioClip>& sfx,
                          Creature& origin, Turn turn) = 0;
};
