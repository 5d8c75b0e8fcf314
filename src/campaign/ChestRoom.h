#pragma once
// A chest room: every item its chest yields gets this upgrade level.
#include "campaign/Room.h"

struct ChestRoom : Room {
    ChestRoom() { roomType = RoomType::Chest; }
    int roomLootRarity = 1;
};
