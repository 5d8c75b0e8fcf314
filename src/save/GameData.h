#pragma once
// The root of the save file: all of the player's progress.
#include "save/PlayerAttributes.h"
#include "save/SerializedCreature.h"
#include "save/SerializedInventory.h"
#include "save/TimeSpan.h"

#include <memory>

struct GameData {
    TimeSpan TotalTimePlayed{0};
    bool finishedPrologue = false;
    bool battleTutorialCompleted = false;
    bool mapTutorialCompleted = false;
    bool builderTutorialCompleted = false;
    std::shared_ptr<SerializedCreature> serializedCreature;
    std::shared_ptr<SerializedInventory> serializedInventory;
    std::shared_ptr<PlayerAttributes> playerAttributes;
};
