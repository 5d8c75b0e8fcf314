#pragma once
// One room of a pathway. The game switches on roomType; the kinds that need more data are
// the derived assets, read by casting the room to the class its kind requires.
#include "campaign/RoomType.h"
#include "engine/Asset.h"

struct Room : engine::Asset {
    RoomType roomType = RoomType::Battle;
};
