#pragma once
// The saved form of one item: its blueprint id and level.
#include "core/Nullable.h"

#include <cstdint>

struct SerializedItem {
    NullableString _itemBlueprintId;
    std::int32_t _upgradeCount = 0;
};
