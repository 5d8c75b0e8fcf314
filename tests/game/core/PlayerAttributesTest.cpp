/*
 * Checks that a boss id counts as slain only on a whole, case-sensitive match, with null entries
 * passed over and a null list read as empty.
 */
#include "save/PlayerAttributes.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerAttributes, IsBossSlainBeforeMatchesWholeIdsExactly) {
    PlayerAttributes a;
    EXPECT_FALSE(a.IsBossSlainBefore("boss"));
    a._bossesSlain = std::vector<NullableString>{std::nullopt, "Boss_Toad", "boss_toad"};
    EXPECT_TRUE(a.IsBossSlainBefore("boss_toad"));
    EXPECT_TRUE(a.IsBossSlainBefore("Boss_Toad"));
    EXPECT_FALSE(a.IsBossSlainBefore("BOSS_TOAD"));
    EXPECT_FALSE(a.IsBossSlainBefore("boss"));
    a._bossesSlain.reset();
    EXPECT_FALSE(a.IsBossSlainBefore("boss_toad"));
}

} // namespace
