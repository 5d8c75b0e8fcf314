#pragma once
// The category of a card, set by its author; card labels, the intention sign and the
// upgrade source of default-deck cards read it, never the skill's class.
#include <cstdint>

enum class SkillType : std::int32_t {
    Attack = 0,
    Block = 1,
    Skill = 2,
    Buff = 3,
};
