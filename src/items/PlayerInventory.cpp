/*
 * Turns saved entries into items and back, and searches the item list. Entries that resolve to a
 * blueprint become items; the others wait in a second list that no search or removal touches, and
 * both lists go into the record when it is made. Items are matched by object identity, or by id
 * with or without the level, and the earliest match wins.
 */
#include "items/PlayerInventory.h"

#include "items/ItemQueryEngine.h"
#include "save/SerializedInventory.h"

#include <algorithm>

PlayerInventory::PlayerInventory(const SerializedInventory& source, ItemQueryEngine* catalogue) {
    if (!source._serializedItems)
        return;
    for (const auto& entry : *source._serializedItems) {
        engine::AssetRef<ItemBlueprint> blueprint;
        if (entry && entry->_itemBlueprintId && catalogue)
            blueprint = catalogue->GetItemById(*entry->_itemBlueprintId);
        if (!blueprint) {
            // Null entries, entries without an id and a null catalogue all end here as well.
            _unresolved.push_back(entry);
            continue;
        }
        auto item = std::make_shared<Item>(blueprint);
        item->SetUpgradeCount(entry->_upgradeCount);
        _items.push_back(std::move(item));
    }
}

void PlayerInventory::AddItemToInventory(std::shared_ptr<Item> itemToAdd) {
    _items.push_back(std::move(itemToAdd));
}

void PlayerInventory::RemoveItemFromInventory(const Item* itemToRemove) {
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&](const auto& item) { return item.get() == itemToRemove; });
    if (it != _items.end())
        _items.erase(it);
}

std::shared_ptr<Item> PlayerInventory::LookUp(const std::string& id) const {
    for (const auto& item : _items)
        if (item && item->ItemBlueprintId() == id)
            return item;
    return nullptr;
}

std::shared_ptr<Item> PlayerInventory::GetItemFromInventory(const std::string& id,
                                                            int upgradeCount) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& item) {
        return item && item->ItemBlueprintId() == id && item->UpgradeCount() == upgradeCount;
    });
    if (it == _items.end())
        return nullptr;
    // Moved out before the erase, which destroys the list's own pointer.
    std::shared_ptr<Item> item = std::move(*it);
    _items.erase(it);
    return item;
}

// Unresolved entries are written after the items, so a save of a, x, b with x unknown comes back
// as a, b, x.
SerializedInventory SerializedInventory::From(const PlayerInventory& inventory) {
    SerializedInventory record;
    auto& entries = *record._serializedItems;
    for (const auto& item : inventory.Items())
        entries.push_back(item ? std::make_shared<SerializedItem>(SerializedItem::From(*item))
                               : nullptr);
    for (const auto& kept : inventory.UnresolvedItems())
        entries.push_back(kept ? std::make_shared<SerializedItem>(*kept) : nullptr);
    return record;
}
