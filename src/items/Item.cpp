#include "items/Item.h"

#include "core/HitPoints.h"
#include "engine/Registry.h"
#include "save/SerializedItem.h"

Item::Item(engine::AssetRef<ItemBlueprint> source)
    : _blueprint(std::move(source)), _itemBlueprintId(_blueprint->_itemBlueprintId),
      _itemName(_blueprint->_itemName), _itemTemplate(_blueprint->_itemTemplate),
      _itemImage(_blueprint->_itemImage) {
    Scale();
}

void Item::SetUpgradeCount(int level) {
    _upgradeCount = level;
    Scale();
}

void Item::Scale() {
    // A saved level can be anything; the product is taken in 64 bits, where no two 32-bit
    // values overflow, and then bounded.
    _workingStats._health =
        HitPoints::Amount(static_cast<long long>(_upgradeCount) * BaseStats()._baseHealth);
}

const ::BaseStats& Item::BaseStats() const {
    static const ::BaseStats none;
    return _blueprint ? _blueprint->BaseStats() : none;
}

const std::vector<engine::AssetRef<BaseSkill>>& Item::Skills() const {
    static const std::vector<engine::AssetRef<BaseSkill>> none;
    return _blueprint ? _blueprint->Skills() : none;
}

void Item::Register(engine::Registry& r) {
    r.Record<Item>("Item")
        .Field("_itemBlueprintId", &Item::_itemBlueprintId)
        .Field("_upgradeCount", &Item::_upgradeCount, {0, 1000});
}

// The saved record is declared with the other saved records; it is made here, where the item
// is known.
SerializedItem SerializedItem::From(const Item& item) {
    return SerializedItem{item.ItemBlueprintId(), item.UpgradeCount()};
}
