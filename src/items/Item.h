#pragma once
// One item instance: a blueprint at an upgrade level. Items are shared objects
// (std::shared_ptr<Item>): the inventory, the loot bag and a placed body part may hold the
// same one.
#include "items/ItemBlueprint.h"
#include "items/ItemStats.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

class Item {
  public:
    // An item named only by blueprint id and level, as a template may author one; it takes
    // the catalogue's data when its body part is created.
    Item() = default;
    // A level-1 item of `source`, sharing its base stats and skill list.
    explicit Item(engine::AssetRef<ItemBlueprint> source);
    // Declares the authored fields (blueprint id and level).
    static void Register(engine::Registry& r);

    const std::string& ItemBlueprintId() const { return _itemBlueprintId; }
    const std::string& ItemName() const { return _itemName; }
    const engine::TemplateRef& ItemTemplate() const { return _itemTemplate; }
    const std::string& ItemImage() const { return _itemImage; }
    // The blueprint's own records; empty ones for an item without a blueprint.
    const ::BaseStats& BaseStats() const;
    const std::vector<engine::AssetRef<BaseSkill>>& Skills() const;
    const engine::AssetRef<ItemBlueprint>& Blueprint() const { return _blueprint; }

    int UpgradeCount() const { return _upgradeCount; }
    // Stores the level and recomputes the working stats.
    void SetUpgradeCount(int level);
    const ItemStats& WorkingStats() const { return _workingStats; }
    // Working health = level x base health.
    void Scale();

  private:
    engine::AssetRef<ItemBlueprint> _blueprint; // keeps the shared records alive
    std::string _itemBlueprintId;
    std::string _itemName;
    engine::TemplateRef _itemTemplate;
    std::string _itemImage;
    int _upgradeCount = 1;
    ItemStats _workingStats;
};
