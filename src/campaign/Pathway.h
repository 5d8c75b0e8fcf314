#pragma once
// An ordered list of rooms; rooms are shared, one room may stand in several pathways.
#include "campaign/Room.h"

#include <vector>

struct Pathway : engine::Asset {
    std::vector<engine::AssetRef<Room>> roomsInPath;
};
