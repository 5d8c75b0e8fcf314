/*
 * Turns the authored starting values into a live save record. Make copies the flags, then builds
 * the creature, the inventory and the player attributes as separate shared objects. It checks no
 * ranges itself; the limits on the authored numbers are the ones given in Register.
 */
#include "core/InitialSaveData.h"

#include "core/HitPoints.h"
#include "core/StartingCreature.h"
#include "engine/Registry.h"
#include "save/GameData.h"

GameData InitialSaveData::Make() const {
    GameData d;
    d.finishedPrologue = finishedPrologue;
    d.battleTutorialCompleted = battleTutorialCompleted;
    d.mapTutorialCompleted = mapTutorialCompleted;
    d.builderTutorialCompleted = builderTutorialCompleted;
    // Without an authored creature the record gets an empty SerializedCreature rather than null,
    // so readers find an object there.
    d.serializedCreature =
        creature ? creature->Serialize() : std::make_shared<SerializedCreature>();
    d.serializedInventory = std::make_shared<SerializedInventory>();
    // Each entry becomes its own SerializedItem, in authored order and without merging: the same
    // id listed twice gives two items, each with its own upgrade count. The push_back relies on a
    // new SerializedInventory already holding its list.
    for (const StartingItem& item : inventory) {
        auto s = std::make_shared<SerializedItem>();
        s->_itemBlueprintId = item.itemBlueprintId;
        s->_upgradeCount = item.upgradeCount;
        d.serializedInventory->_serializedItems->push_back(s);
    }
    d.playerAttributes = std::make_shared<PlayerAttributes>();
    d.playerAttributes->_maxHp = maxHp;
    d.playerAttributes->_attackUpgrades = attackUpgrades;
    d.playerAttributes->_blockUpgrades = blockUpgrades;
    return d;
}

void InitialSaveData::Register(engine::Registry& r) {
    r.Record<StartingItem>("StartingItem")
        .Field("itemBlueprintId", &StartingItem::itemBlueprintId)
        .Field("upgradeCount", &StartingItem::upgradeCount, {0, 1000});
    using I = InitialSaveData;
    // maxHp has the same bounds as HitPoints::Maximum, 1 to 99999, while both upgrade counts may
    // be 0.
    r.Asset<I>("InitialSaveData")
        .Field("finishedPrologue", &I::finishedPrologue)
        .Field("battleTutorialCompleted", &I::battleTutorialCompleted)
        .Field("mapTutorialCompleted", &I::mapTutorialCompleted)
        .Field("builderTutorialCompleted", &I::builderTutorialCompleted)
        .Field("maxHp", &I::maxHp, {1, HitPoints::kMost})
        .Field("attackUpgrades", &I::attackUpgrades, {0, 1000})
        .Field("blockUpgrades", &I::blockUpgrades, {0, 1000})
        .Field("inventory", &I::inventory)
        .Field("creature", &I::creature);
}
