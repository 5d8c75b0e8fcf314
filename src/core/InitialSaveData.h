#pragma once
// The live save record of a first start, as the boot scene sets it.
#include "engine/Asset.h"

#include <string>
#include <vector>

namespace engine {
class Registry;
}
struct GameData;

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

    // A new record with these values, an empty creature and no bosses slain.
    GameData Make() const;
    static void Register(engine::Registry& r);
};
