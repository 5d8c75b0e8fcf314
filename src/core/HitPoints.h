#pragma once
// The hit points play can work with. Every value that enters a battle's numbers from outside
// (a saved maximum, a saved level, an authored health, a sum of them) is brought into this
// range where it is read: a maximum of 0 or below would start a battle that cannot be won,
// one near the 32-bit limit one that cannot be lost, and a sum past the limit would wrap.
#include <algorithm>

namespace HitPoints {

// The most a health, a maximum or a card's amount can be; far above what the content gives
// (a top part at level 3 has under 2,000), and short enough for the HP bar's text.
constexpr int kMost = 99999;

// An amount of health or damage: 0 to kMost.
constexpr int Amount(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, kMost));
}

// A maximum HP: 1 to kMost, so that a full bar holds at least one point.
constexpr int Maximum(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 1, kMost));
}

} // namespace HitPoints
