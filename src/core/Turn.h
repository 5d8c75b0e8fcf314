#pragma once
// The acting side in a battle, stored as a 32-bit int.
#include <cstdint>

enum class Turn : std::int32_t {
    Player = 0,
    Enemy = 1,
};
