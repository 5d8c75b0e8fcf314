#pragma once
// The upgrade range of enemy default-deck cards, which the active campaign sets. The campaign
// service on the root implements it; the battle reaches it without knowing the campaign.
class EnemyDeckUpgradeRange {
  public:
    virtual ~EnemyDeckUpgradeRange() = default;
    virtual int EnemyDeckUpgradeMin() const = 0; // inclusive
    virtual int EnemyDeckUpgradeMax() const = 0; // exclusive

    // The root's campaign service as a range; nullptr without a root or such a service.
    static const EnemyDeckUpgradeRange* Current();
};
