#pragma once
// A card that adds block to the creature that plays it.
#include "items/BaseSkill.h"

namespace engine {
struct AudioClip;
}

class BlockSkill : public BaseSkill {
  public:
    static void Register(engine::Registry& r);

    engine::AssetRef<engine::AudioClip> skillSFX; // played on use

    // Amount = baseDamage + blockUpgrades x scaling; text "Block N damage".
    void Build(int blockUpgrades) override;
    std::shared_ptr<BaseSkill> Clone() const override;
    void Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) override;
};
