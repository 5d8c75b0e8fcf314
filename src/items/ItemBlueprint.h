#pragma once
// One item type: an authored data asset, identified by its id in the catalogue.
#include "engine/Asset.h"
#include "engine/Template.h"
#include "items/BaseStats.h"

#include <string>
#include <vector>

class BaseSkill;
namespace engine {
class Registry;
}

struct ItemBlueprint : engine::Asset {
    // Declares the item type's fields and its BaseStats record.
    static void Register(engine::Registry& r);

    std::string _itemBlueprintId;
    std::string _itemName;
    engine::TemplateRef _itemTemplate; // the body part placed for this item
    std::string _itemImage;            // icon texture name
    ::BaseStats _baseStats;
    std::vector<engine::AssetRef<BaseSkill>> _skills; // in deck order

    const std::string& ItemBlueprintId() const { return _itemBlueprintId; }
    const std::string& ItemName() const { return _itemName; }
    const engine::TemplateRef& ItemTemplate() const { return _itemTemplate; }
    const std::string& ItemImage() const { return _itemImage; }
    const ::BaseStats& BaseStats() const { return _baseStats; }
    const std::vector<engine::AssetRef<BaseSkill>>& Skills() const { return _skills; }
};
