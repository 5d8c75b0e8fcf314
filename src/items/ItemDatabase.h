#pragma once
// Every item type of the game, in authored order; each id appears once.
#include "items/ItemBlueprint.h"

#include <optional>
#include <vector>

namespace engine {
struct AssetProblem;
}

struct ItemDatabase : engine::Asset {
    std::vector<engine::AssetRef<ItemBlueprint>> _items;

    const std::vector<engine::AssetRef<ItemBlueprint>>& Items() const { return _items; }

    // Declares the database, whose documents are refused when an entry is empty or repeats
    // an id.
    static void Register(engine::Registry& r);
    // The first empty entry or repeated id, naming the documents of both blueprints.
    static std::optional<engine::AssetProblem> FindFault(const ItemDatabase& database);
};
