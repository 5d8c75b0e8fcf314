/*
 * Collects the items on the creature's parts when the object starts, skipping parts without one;
 * with no creature on the object the list ends up empty.
 */
#include "campaign/LootTable.h"

#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

void LootTable::OnCreate() {
    _creature = gameObject().GetComponent<Creature>();
}

void LootTable::OnStart() {
    creatureLoot = {};
    if (Creature* creature = _creature.get())
        for (const auto& ref : creature->bodyParts)
            if (BodyPart* part = ref.get(); part && part->Item())
                creatureLoot.push_back(part->Item());
}

void LootTable::Register(engine::Registry& r) {
    r.Component<LootTable>("LootTable");
}
