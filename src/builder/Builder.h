#pragma once
// The creature builder: the editor in which the player places and removes body parts. It
// fills the hub's Builder slot when its scene creates it.
#include "creature/CreatureEditor.h"
#include "engine/Component.h"

#include <memory>

namespace engine {
class Registry;
}

class BodyPart;
class Creature;
class PlayerInventory;

class Builder : public engine::Component, public CreatureEditor {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<Creature> creature; // the creature being edited
    // The builder's working copy of the inventory; items of removed parts go back into it.
    std::shared_ptr<PlayerInventory> _inventorySnapshot;

    void OnCreate() override;
    // Removes a part that hung on a removed Body: out of the creature's list, its item
    // appended to the snapshot, its scene object destroyed. The point it hung on is left as
    // it is (its owner goes too).
    void ReturnConnectedPart(BodyPart& _part) override;
    Creature* EditedCreature() override { return creature.get(); }
};
