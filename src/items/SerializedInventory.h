#pragma once
// The saved form of the player's inventory, one entry per item in inventory order.
#include "core/Nullable.h"
#include "items/SerializedItem.h"

#include <memory>

struct SerializedInventory {
    NullableList<std::shared_ptr<SerializedItem>> _serializedItems =
        std::vector<std::shared_ptr<SerializedItem>>{};
};
