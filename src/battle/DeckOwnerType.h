#pragma once
// Whose deck it is: decides how default-deck cards are upgraded. Stored as a 32-bit int.
#include <cstdint>

enum class DeckOwnerType : std::int32_t {
    Player = 0,
    Enemy = 1,
};
