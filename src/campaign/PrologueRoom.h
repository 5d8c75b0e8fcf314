#pragma once
// A battle of the prologue: a fixed enemy and a fixed reward.
#include "campaign/Room.h"
#include "engine/Template.h"

struct ItemBlueprint;

struct PrologueRoom : Room {
    PrologueRoom() { roomType = RoomType::Prologue; }
    engine::TemplateRef enemy;
    engine::AssetRef<ItemBlueprint> reward;
};
