// Card copies: what Clone carries over, what Build makes of an upgrade count.
#include "core/HitPoints.h"
#include "engine/Audio.h"
#include "items/AttackSkill.h"
#include "items/BiteSkill.h"
#include "items/BlockSkill.h"
#include "items/ClawSkill.h"
#include "items/HealSkill.h"
#include "items/NotImplementedError.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// An authored asset of each kind, with every author-set field filled in.
template <class T> std::shared_ptr<T> Authored(int baseDamage, int scaling, int repeat = 0) {
    auto s = std::make_shared<T>();
    s->name = "asset";
    s->skillType = SkillType::Buff;
    s->skillName = "Card";
    s->baseDamage = baseDamage;
    s->_upgradeScaling = scaling;
    s->_repeatXTimes = repeat;
    auto sound = std::make_shared<engine::AudioClip>();
    if constexpr (!std::is_same_v<T, HealSkill>)
        s->skillSFX = sound;
    if constexpr (!std::is_same_v<T, HealSkill> && !std::is_same_v<T, BlockSkill>)
        s->skillIcon = "icon";
    return s;
}

struct BuildCase {
    const char* what;
    std::function<std::shared_ptr<BaseSkill>()> asset;
    int upgrades;
    int amount;
    const char* text;
};

const BuildCase kBuildCases[] = {
    {"attack at 0 is its base", [] { return Authored<AttackSkill>(5, 3); }, 0, 5, "Deal 5 damage"},
    {"attack at 1 adds one scaling", [] { return Authored<AttackSkill>(5, 3); }, 1, 8,
     "Deal 8 damage"},
    {"bite", [] { return Authored<BiteSkill>(6, 2); }, 2, 10, "Deal 10 damage"},
    {"claw", [] { return Authored<ClawSkill>(2, 1, 3); }, 1, 3, "Deal 3 damage 3 times"},
    {"claw of one strike", [] { return Authored<ClawSkill>(4, 0, 1); }, 5, 4,
     "Deal 4 damage 1 times"},
    {"block", [] { return Authored<BlockSkill>(2, 3); }, 1, 5, "Block 5 damage"},
    {"negative scaling lowers", [] { return Authored<BlockSkill>(9, -2); }, 3, 3, "Block 3 damage"},
    // The upgrade counts come from the save: no count makes a card heal or wrap around.
    {"negative upgrades stop at 0", [] { return Authored<AttackSkill>(5, 3); }, -4, 0,
     "Deal 0 damage"},
    {"negative scaling stops at 0", [] { return Authored<BlockSkill>(1, -2); }, 3, 0,
     "Block 0 damage"},
    {"past the 32-bit limit", [] { return Authored<BiteSkill>(INT_MAX, 1); }, 1, HitPoints::kMost,
     "Deal 99999 damage"},
    {"a count of a billion", [] { return Authored<AttackSkill>(5, 3); }, 1000000000,
     HitPoints::kMost, "Deal 99999 damage"},
};

TEST(Skill, BuildSetsAmountAndTextOfACopyAndLeavesTheAssetAlone) {
    for (const BuildCase& c : kBuildCases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<BaseSkill> asset = c.asset();
        const int repeat = asset->RepeatXTimes();
        std::shared_ptr<BaseSkill> copy = asset->Clone();
        copy->Build(c.upgrades + 7); // a second Build replaces the first
        copy->Build(c.upgrades);
        EXPECT_EQ(copy->SkillDamageAmount(), c.amount);
        EXPECT_EQ(copy->skillDescription, c.text);
        EXPECT_EQ(copy->RepeatXTimes(), repeat);

        asset->Clone()->Build(c.upgrades + 1);
        EXPECT_EQ(asset->SkillDamageAmount(), 0);
        EXPECT_EQ(asset->skillDescription, "");
        EXPECT_EQ(asset->RepeatXTimes(), repeat);
    }
}

// The fields a copy carries, compared with those of the asset.
template <class T> void ExpectCopied(const T& asset, const BaseSkill& copyBase, bool repeats) {
    const auto* copy = dynamic_cast<const T*>(&copyBase);
    ASSERT_NE(copy, nullptr) << "a copy is of the asset's own kind";
    EXPECT_NE(copy, &asset);
    EXPECT_EQ(copy->skillType, asset.skillType);
    EXPECT_EQ(copy->skillName, asset.skillName);
    EXPECT_EQ(copy->baseDamage, asset.baseDamage);
    EXPECT_EQ(copy->skillSFX, asset.skillSFX);
    if constexpr (!std::is_same_v<T, BlockSkill>) {
        EXPECT_EQ(copy->skillIcon, asset.skillIcon);
    }
    EXPECT_EQ(copy->RepeatXTimes(), repeats ? asset.RepeatXTimes() : 0);
    // Never built: no amount, no text.
    EXPECT_EQ(copy->SkillDamageAmount(), 0);
    EXPECT_EQ(copy->skillDescription, "");
}

TEST(Skill, AFreshCopyHasTheAuthoredFieldsOfItsKindAndNothingBuilt) {
    // Two of the assets are built, so a copy that took more than the authored fields would
    // show it; only a claw keeps its strike count.
    auto attack = Authored<AttackSkill>(5, 3, 2);
    auto bite = Authored<BiteSkill>(6, 2, 2);
    auto claw = Authored<ClawSkill>(2, 1, 3);
    auto block = Authored<BlockSkill>(4, 2, 2);
    attack->Build(4);
    claw->Build(4);
    ExpectCopied(*attack, *attack->Clone(), false);
    ExpectCopied(*bite, *bite->Clone(), false);
    ExpectCopied(*claw, *claw->Clone(), true);
    ExpectCopied(*block, *block->Clone(), false);
    // Scaling is carried over too: it shows in the built amount.
    auto copy = block->Clone();
    copy->Build(1);
    EXPECT_EQ(copy->SkillDamageAmount(), 6);
}

TEST(Skill, AHealCardCannotBeCopiedAndItsBuildDoesNothing) {
    auto heal = Authored<HealSkill>(5, 3);
    EXPECT_THROW(heal->Clone(), NotImplementedError);
    heal->Build(2);
    EXPECT_EQ(heal->SkillDamageAmount(), 0);
    EXPECT_EQ(heal->skillDescription, "");
}

} // namespace
