#pragma once
// A card that strikes the opponent once.
#include "items/BaseSkill.h"

namespace engine {
struct AudioClip;
}

class AttackSkill : public BaseSkill {
  public:
    static void Register(engine::Registry& r);

    std::string skillIcon;                        // picture shown on the struck side
    engine::AssetRef<engine::AudioClip> skillSFX; // played on each hit

    // Amount = baseDamage + attackUpgrades x scaling; text "Deal N damage".
    void Build(int attackUpgrades) override;
    std::shared_ptr<BaseSkill> Clone() const override;
    void Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) override;
};
