#pragma once
// The item catalogue: blueprint id to item type, built once from the item database.
#include "engine/Component.h"
#include "items/ItemDatabase.h"

#include <map>
#include <string>

namespace engine {
class Registry;
}

class ItemQueryEngine : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::AssetRef<::ItemDatabase> _itemDatabaseAsset;
    bool isInited = false;

    // Builds the catalogue, unless a look-up came first.
    void OnCreate() override;
    // Builds the id look-up from the database, in its order; a repeated id keeps the first
    // blueprint and is logged (a database loaded from content has none).
    void Init();
    // The blueprint with exactly this id (case-sensitive), or nullptr; builds the catalogue
    // first if needed.
    engine::AssetRef<ItemBlueprint> GetItemById(const std::string& id);

    const engine::AssetRef<::ItemDatabase>& ItemDatabaseAsset() const { return _itemDatabaseAsset; }
    const std::map<std::string, engine::AssetRef<ItemBlueprint>>& ItemDatabase() const {
        return _itemDatabase;
    }

  private:
    std::map<std::string, engine::AssetRef<ItemBlueprint>> _itemDatabase;
};
