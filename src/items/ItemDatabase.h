#pragma once
// Every item type of the game, in authored order.
#include "items/ItemBlueprint.h"

#include <vector>

struct ItemDatabase : engine::Asset {
    std::vector<engine::AssetRef<ItemBlueprint>> _items;

    const std::vector<engine::AssetRef<ItemBlueprint>>& Items() const { return _items; }
};
