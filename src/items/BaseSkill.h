#pragma once
// A card design: an authored data asset shared by every item and deck that lists it. A
// battle plays copies: Clone makes one, Build gives it its strength, Use plays it. The
// authored asset itself is never built or changed.
#include "engine/Asset.h"
#include "items/BattleArena.h"
#include "items/SkillType.h"

#include <memory>
#include <string>

namespace engine {
class Registry;
}
class Creature;

class BaseSkill : public engine::Asset {
  public:
    // Declares SkillType and the author-set fields every kind shares.
    static void Register(engine::Registry& r);

    SkillType skillType = SkillType::Attack;
    std::string skillName;        // card title
    std::string skillDescription; // card text, written by Build; empty on a fresh copy
    int baseDamage = 0;           // amount at upgrade count 0
    int _upgradeScaling = 0;      // amount added per upgrade
    int _repeatXTimes = 0;        // strikes of a ClawSkill; 0 on copies of every other kind

    // The amount the card deals, or adds as block.
    int SkillDamageAmount() const { return _skillDamageAmount; }
    int RepeatXTimes() const { return _repeatXTimes; }

    // Sets this copy's strength from an upgrade count; the base version does nothing.
    virtual void Build(int upgradeCount);
    // A fresh run-time copy of the same kind holding the kind's authored fields.
    virtual std::shared_ptr<BaseSkill> Clone() const = 0;
    // Plays the card: `origin` plays it against `target` on `turn`'s side.
    virtual void Use(Creature& origin, Creature& target, BattleArena& battleManager, Turn turn) = 0;

  protected:
    int UpgradeScaling() const { return _upgradeScaling; }
    int UpgradeCount() const { return _upgradeCount; }
    // Stores the upgrade count and the amount baseDamage + count x scaling.
    void SetStrength(int upgradeCount);
    // Copies skillType, skillName, baseDamage and _upgradeScaling into a fresh copy.
    void CopyAuthoredTo(BaseSkill& copy) const;

  private:
    int _upgradeCount = 0;
    int _skillDamageAmount = 0;
};
