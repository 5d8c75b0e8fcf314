#include "items/ItemQueryEngine.h"

#include "engine/Registry.h"

void ItemQueryEngine::Init() {
    _itemDatabase.clear();
    if (_itemDatabaseAsset)
        for (const auto& blueprint : _itemDatabaseAsset->Items())
            if (blueprint)
                _itemDatabase.emplace(blueprint->_itemBlueprintId, blueprint);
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
