#pragma once
// The items the player owns that are not built into the creature, one entry per item, in
// order of arrival. Copies are snapshots: a new list holding the same item objects.
#include "items/Item.h"
#include "save/SerializedItem.h"

#include <memory>
#include <string>
#include <vector>

struct SerializedInventory;
class ItemQueryEngine;

class PlayerInventory {
  public:
    PlayerInventory() = default;
    // Rebuilds the saved items from `catalogue` (none: no item resolves), each at its saved
    // level. An entry the catalogue lacks cannot become an item; it is kept aside unchanged,
    // so that saving this inventory, or a snapshot of it, writes it back.
    PlayerInventory(const SerializedInventory& source, ItemQueryEngine* catalogue);
    // A snapshot: a new list of the same item objects, in the same order (the default copy).
    PlayerInventory(const PlayerInventory& source) = default;
    PlayerInventory& operator=(const PlayerInventory& source) = default;

    std::vector<std::shared_ptr<Item>>& Items() { return _items; }
    const std::vector<std::shared_ptr<Item>>& Items() const { return _items; }
    // Saved entries the catalogue lacked (an entry may be null, as in the save).
    const std::vector<std::shared_ptr<const SerializedItem>>& UnresolvedItems() const {
        return _unresolved;
    }

    // Appends at the end.
    void AddItemToInventory(std::shared_ptr<Item> itemToAdd);
    // Removes that very object (its first entry); nothing happens if it is not here.
    void RemoveItemFromInventory(const Item* itemToRemove);
    // The first item with this blueprint id, at any level; it stays in the inventory.
    std::shared_ptr<Item> LookUp(const std::string& id) const;
    // The first item with this blueprint id and level, taken out of the inventory; nullptr
    // (and no change) if none matches.
    std::shared_ptr<Item> GetItemFromInventory(const std::string& id, int upgradeCount);

  private:
    std::vector<std::shared_ptr<Item>> _items;
    std::vector<std::shared_ptr<const SerializedItem>> _unresolved;
};
