/*
 * Writes an inventory as one record: items first in their order, then the entries that never
 * resolved, copied as they were. A null in either list stays null.
 */
#include "items/SerializedInventory.h"

#include "items/PlayerInventory.h"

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
