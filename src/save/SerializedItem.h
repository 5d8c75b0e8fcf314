#pragma once
// The saved form of one item: its blueprint id and level.
#include "save/Nullable.h"

#include <cstdint>

class Item;

struct SerializedItem {
    NullableString _itemBlueprintId;
    std::int32_t _upgradeCount = 0;

    // The record of a live item: its blueprint id and level.
    static SerializedItem From(const Item& item);
};
