#pragma once
// Which candidate list a mutation spot draws its part from.
#include <cstdint>

enum class MutationPointRestriction : std::int32_t { None = 0, Head = 1, Limb = 2, Tail = 3 };
