/*
 * Builds a map from item id to blueprint out of the database asset, on creation or at the first
 * look-up, whichever comes first; GetItemById then answers from that map.
 */
#include "items/ItemQueryEngine.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

void ItemQueryEngine::OnCreate() {
    if (!isInited)
        Init();
}

void ItemQueryEngine::Init() {
    // Clearing first lets a repeated Init start over instead of reporting its own entries as
    // duplicates.
    _itemDatabase.clear();
    if (_itemDatabaseAsset)
        for (const auto& blueprint : _itemDatabaseAsset->Items()) {
            if (!blueprint)
                continue;
            auto [at, added] = _itemDatabase.emplace(blueprint->_itemBlueprintId, blueprint);
            if (!added)
                engine().log().Warning("ItemQueryEngine: item id '" + blueprint->_itemBlueprintId +
                                       "' of '" + blueprint->name + "' is already that of '" +
                                       at->second->name + "'; the second one is left out");
        }
    // Set even without a database, so later look-ups return nullptr without building again.
    isInited = true;
}

engine::AssetRef<ItemBlueprint> ItemQueryEngine::GetItemById(const std::string& id) {
    if (!isInited)
        Init();
    auto it = _itemDatabase.find(id);
    return it == _itemDatabase.end() ? nullptr : it->second;
}

void ItemQueryEngine::Register(engine::Registry& r) {
    r.Component<ItemQueryEngine>("ItemQueryEngine")
        .Field("_itemDatabaseAsset", &ItemQueryEngine::_itemDatabaseAsset);
}
