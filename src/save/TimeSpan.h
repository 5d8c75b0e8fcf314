#pragma once
// A time span as the save file stores it: a signed count of 100-nanosecond ticks.
#include <chrono>
#include <cstdint>

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
