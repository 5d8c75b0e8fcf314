#pragma once
// The kind of a room, stored as a 32-bit int.
#include <cstdint>

enum class RoomType : std::int32_t {
    Battle = 0,
    Bonfire = 1,
    Chest = 2,
    Random = 3,
    Boss = 4,
    Crossroads = 5,
    Deadend = 6,
    Prologue = 7,
};
