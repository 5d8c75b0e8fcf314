#pragma once
// The item types a chest of a region can yield.
#include "engine/Asset.h"

#include <vector>

struct ItemBlueprint;

struct RegionChestLoottable : engine::Asset {
    std::vector<engine::AssetRef<ItemBlueprint>> items;
};
