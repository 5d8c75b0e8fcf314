#pragma once
// A crossroads room: the pathways the player may take from here.
#include "campaign/Pathway.h"
#include "campaign/Room.h"

struct Crossroads : Room {
    Crossroads() { roomType = RoomType::Crossroads; }
    engine::AssetRef<Pathway> rightPath;
    engine::AssetRef<Pathway> leftPath;
    engine::AssetRef<Pathway> forwardPath;
};
