#pragma once
// A creature: a tree of body parts hanging on a heart, with its battle numbers. The
// component sits on the creature's root, which also carries the heart.
#include "creature/BattleStats.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "save/Mavret/SerializedTransform.h"
#include "save/SerializedItem.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
}

class BodyPart;
class DeckManager;
class HeartController;

// A saved part whose item type the catalogue lacks (a save from a larger catalogue): it is
// kept as loaded and written back with the creature, loose, so it returns once the type does.
struct UnplacedPart {
    std::shared_ptr<SerializedItem> item;
    std::shared_ptr<Mavret::SerializedTransform> pose; // may be null
    int pointCount = 0;                                // free points written back with it
};

class Creature : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    // The placed parts, in order of placement (or in saved order after a rebuild).
    std::vector<engine::Ref<BodyPart>> bodyParts;
    engine::Ref<HeartController> heartController; // found on creation
    engine::Ref<DeckManager> deckManager;         // set by the battle's deck manager
    BattleStats battleStats;
    std::vector<UnplacedPart> unplacedParts; // kept aside by the rebuild from the save

    void OnCreate() override;

    void AddBodyPart(BodyPart* _part);
    // Removes that part object from the list; nothing if it is absent.
    void RemoveBodyPart(BodyPart* _part);
    // Stores and returns the integer mean of the parts' working health (0 without parts).
    int CalculateMaxHp();
    // Whether a listed part still exists (a destroyed one stays listed as an empty handle).
    bool HasBodyParts() const;
    // Damage takes the block first; block ends within 0..999; HP may fall below 0.
    void ReceiveDamage(int _damage);
    void DealDamage(int _damage, Creature& _target);
    // The greatest distance from the root to a part's root; 0 without parts.
    float GetFurthestBodyPartOffset() const;
    // Uniform scale of the block-field effect: 2 x max(1.5, furthest part offset).
    engine::Vec3 GetBlockfieldScale() const;
};
