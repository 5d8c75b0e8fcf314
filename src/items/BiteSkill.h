#pragma once
// A bite: strikes the opponent once, with the same motion as an attack.
#include "items/BaseSkill.h"

namespace engine {
struct AudioClip;
}

class BiteSkill : public BaseSkill {
  public:
    static void Register(engine::Registry& r);

    std::string skillIcon;                        // picture shown on the struck side
    engine::AssetRef<engine::AudioClip> skillSFX; // played on each hit

    // Amount = baseDamage + upgradeCount x scaling; text "Deal N damage".
    void Build(int upgradeCount) override;
    std::shared_ptr<BaseSkill> Clone() const override;
    void Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) override;
};
