#pragma once
// Whether a mutation spot is always filled or only by chance.
#include <cstdint>

enum class MutationPointRequirement : std::int32_t { Optional = 0, Force = 1 };
