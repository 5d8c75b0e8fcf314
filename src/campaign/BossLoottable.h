#pragma once
// The items a boss yields, all at one upgrade level.
#include "engine/Asset.h"

#include <vector>

struct ItemBlueprint;

struct BossLoottable : engine::Asset {
    int itemRarity = 1;
    std::vector<engine::AssetRef<ItemBlueprint>> items;
};
