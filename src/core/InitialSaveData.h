#pragma once
// The live save record of a first start, as the boot scene sets it.
#include "engine/Asset.h"

#include <string>
#include <vector>

namespace engine {
class Registry;
}
struct GameData;
struct StartingCreature;

struct StartingItem {
    std::string itemBlueprintId;
    int upgradeCount = 1;
};

struct InitialSaveData : engine::Asset {
    bool finishedPrologue = false;
    bool battleTutorialCompleted = false;
    bool mapTutorialCompleted = false;
    bool builderTutorialCompleted = false;
    int maxHp = 0;
    int attackUpgrades = 0;
    int blockUpgrades = 0;
    std::vector<StartingItem> inventory;
    // The ready-made creature the prologue is fought with; its parts are not in `inventory`.
    // None: a bare heart.
    engine::AssetRef<StartingCreature> creature;

    // A new record with these values, the creature's saved form and no bosses slain.
    GameData Make() const;
    static void Register(engine::Registry& r);
};
