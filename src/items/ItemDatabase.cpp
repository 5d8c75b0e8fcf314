/*
 * Registers the item list as an asset with FindFault as its check, which walks the entries in
 * order and stops at the first empty one or repeated id.
 */
#include "items/ItemDatabase.h"

#include "engine/Registry.h"

#include <map>

namespace {

// Where a blueprint came from, for messages.
std::string Source(const ItemBlueprint& blueprint) {
    return blueprint.path.empty() ? "blueprint '" + blueprint.name + "'" : blueprint.path;
}

std::string Entry(std::size_t i) {
    return "_items[" + std::to_string(i) + "]";
}

} // namespace

std::optional<engine::AssetProblem> ItemDatabase::FindFault(const ItemDatabase& database) {
    std::map<std::string, std::size_t> first; // id to the entry that holds it
    for (std::size_t i = 0; i < database._items.size(); ++i) {
        const auto& blueprint = database._items[i];
        if (!blueprint)
            return engine::AssetProblem{Entry(i), "an empty entry; list item blueprints only"};
        const std::string& id = blueprint->_itemBlueprintId;
        // emplace leaves an existing id alone and returns its place: for ids a, b, a the third
        // entry is refused, naming _items[2] as the fault and _items[0] as the earlier holder.
        auto [at, added] = first.emplace(id, i);
        if (!added) {
            // Never null, since an empty entry returns before it can reach the map.
            const ItemBlueprint& earlier = *database._items[at->second];
            return engine::AssetProblem{Entry(i), "item id '" + id + "' of " + Source(*blueprint) +
                                                      " is already that of " + Source(earlier) +
                                                      " (" + Entry(at->second) + ")"};
        }
    }
    return std::nullopt;
}

void ItemDatabase::Register(engine::Registry& r) {
    r.Asset<ItemDatabase>("ItemDatabase").Field("_items", &ItemDatabase::_items).Check(&FindFault);
}
