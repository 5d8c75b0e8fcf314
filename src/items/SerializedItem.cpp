/*
 * Reduces an item to the two values that rebuild it.
 */
#include "items/SerializedItem.h"

#include "items/Item.h"

SerializedItem SerializedItem::From(const Item& item) {
    return SerializedItem{item.ItemBlueprintId(), item.UpgradeCount()};
}
