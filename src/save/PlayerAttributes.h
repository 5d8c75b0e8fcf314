#pragma once
// Progression across campaigns; saved in GameData.
#include "save/Nullable.h"

#include <cstdint>
#include <string_view>

struct PlayerAttributes {
    NullableList<NullableString> _bossesSlain = std::vector<NullableString>{};
    std::int32_t _attackUpgrades = 0;
    std::int32_t _blockUpgrades = 0;
    std::int32_t _maxHp = 0;

    // True when an entry equals bossId exactly (case-sensitive); stops at the first match.
    bool IsBossSlainBefore(std::string_view bossId) const;
};
