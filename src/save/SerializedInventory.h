#pragma once
// The saved form of the player's inventory, one entry per item in inventory order.
#include "save/Nullable.h"
#include "save/SerializedItem.h"

#include <memory>

class PlayerInventory;

struct SerializedInventory {
    NullableList<std::shared_ptr<SerializedItem>> _serializedItems =
        std::vector<std::shared_ptr<SerializedItem>>{};

    // One entry per item of `inventory`, in order, then its saved entries that the catalogue
    // lacked, as they were.
    static SerializedInventory From(const PlayerInventory& inventory);
};
