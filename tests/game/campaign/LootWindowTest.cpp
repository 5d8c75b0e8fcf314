// The loot window: two independent picks, stars per upgrade level, one opening at a time, the
// way on after taking, boss loot, and an empty table.
#include "campaign/LootTable.h"
#include "campaign/UIBossWon.h"
#include "campaign/UILootItem.h"
#include "campaign/UILootWindow.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/campaign/CampaignWorld.h"
#include "items/ItemQueryEngine.h"

#include <set>

using namespace engine;

namespace {

// Opens the loot window on the chest's table in the room scene, taps its buttons and tiles, and
// checks the tiles, the run's loot bag and what is shown afterwards. Items go straight into the
// table, so a test adds them before it calls InitAndShow, which makes the picks. Those picks are
// random: a test that needs a known result puts in one item, and the one about chance counts over
// many rounds.
struct LootRoom : CampaignWorld {
    LootRoom() { EnterRoomScene(); }
    UILootWindow& window() { return On<UILootWindow>("Loot Window"); }
    LootTable& table() { return On<LootTable>("Chest Loot"); }
    // Returns the very pointer it put into the table, so a test can check that tiles and bag hold
    // this item and not a copy.
    std::shared_ptr<Item> Add(const std::string& id, int level = 1) {
        auto item = std::make_shared<Item>(root().ItemQueryEngine->GetItemById(id));
        item->SetUpgradeCount(level);
        table().creatureLoot.push_back(item);
        return item;
    }
    // Counts the star objects that are switched on. StarCount will not do for this, as it gives
    // back the level that was set, even beyond the number of stars.
    int ShownStars(const UILootItem& tile) {
        int n = 0;
        for (const auto& star : tile.stars)
            n += star->activeSelf();
        return n;
    }
};

// Both picks are made from the whole table, so with one item in it they have to be the same item,
// and taking puts that pointer into the bag twice.
TEST(LootWindow, OneItemFillsBothTilesAndGoesIntoTheBagTwice) {
    LootRoom s;
    auto reward = s.Add("claw_basic");
    s.window().InitAndShow(s.table(), false, "");
    ASSERT_EQ(s.window()._uiLootItems.size(), 2u);
    EXPECT_EQ(s.window()._uiLootItems[0]->Item(), reward);
    EXPECT_EQ(s.window()._uiLootItems[1]->Item(), reward);
    // The way on stays hidden until the loot is taken.
    EXPECT_FALSE(s.Shown("Loot Proceed Button"));
    ASSERT_TRUE(s.TapUi("Take All Button"));
    ASSERT_EQ(s.run().lootBag.size(), 2u);
    EXPECT_EQ(s.run().lootBag[0], reward);
    EXPECT_EQ(s.run().lootBag[1], reward);
    EXPECT_TRUE(s.Shown("Loot Proceed Button"));
    EXPECT_TRUE(s.Shown("Loot Window"));
    EXPECT_FALSE(s.window().takeAllButton->interactable);
    for (const auto& tile : s.window()._uiLootItems)
        EXPECT_EQ(tile->backgroundImage->color, tile->takenColor);
    // The result of this tap is not checked, because the button no longer responds; what counts is
    // that the bag does not grow to four.
    s.TapUi("Take All Button");
    EXPECT_EQ(s.run().lootBag.size(), 2u) << "take-all answers once per room";
}

// A tile names its item; a tap on it puts the item's stats on the window.
TEST(LootWindow, TilesAreNamedAndATapShowsTheStats) {
    LootRoom s;
    auto leg = s.Add("leg_basic", 2);
    EXPECT_EQ(s.TextOf("Loot Details"), "Tap an item to see its stats");
    s.window().InitAndShow(s.table(), false, "");
    ASSERT_EQ(s.window()._uiLootItems.size(), 2u);
    UILootItem& tile = *s.window()._uiLootItems[0];
    ASSERT_TRUE(tile.nameText);
    EXPECT_EQ(tile.nameText->text, "Sturdy Leg");
    s.h.Step();
    // The tap goes to a place on the screen, the centre of the tile's rectangle, so it also checks
    // that input finds the tile there.
    s.h.Tap(tile.gameObject().GetComponent<UiRect>()->ScreenRect().center());
    const std::string details = s.TextOf("Loot Details");
    EXPECT_EQ(details, UILootItem::StatsLine(*leg));
    // A search from the end limited to position 0 matches only at the start of the text, so the
    // line has to begin with name and level.
    EXPECT_EQ(details.rfind("Sturdy Leg, level 2: ", 0), 0u) << details;
    EXPECT_NE(details.find("cards Strike "), std::string::npos) << details;
    EXPECT_TRUE(s.TapUi("Take All Button")) << "the tiles leave take-all to be tapped";
    EXPECT_EQ(s.run().lootBag.size(), 2u);
}

// Three items: the two picks are the same one time in three.
TEST(LootWindow, ThePicksAreIndependent) {
    LootRoom s;
    s.Add("claw_basic"), s.Add("head_basic"), s.Add("tail_basic");
    int same = 0;
    const int rounds = 3000;
    for (int i = 0; i < rounds; ++i) {
        // Calls the selection alone, without opening the window, which would ignore a second
        // opening.
        s.window().SelectItems(s.table(), 2);
        same += s.window()._selectedItems[0] == s.window()._selectedItems[1];
    }
    // Three items give nine ordered pairs, three of them equal, so about 1000 of 3000 rounds
    // match. Picking without putting back would give 0. The tolerance of 0.03 is about three and a
    // half standard deviations.
    EXPECT_NEAR(same / double(rounds), 1.0 / 3, 0.03);
}

TEST(LootWindow, ATileShowsOneStarPerLevelUpToTheStarsItHas) {
    LootRoom s;
    auto tile = s.game.content->LoadTemplate("templates/ui/loot-item.json");
    auto& item = *tile->Instantiate(s.engine())->GetComponent<UILootItem>();
    const int stars = static_cast<int>(item.stars.size());
    // The order matters: going from 3 to 0 and then to 1 shows that stars lit earlier are switched
    // off again. The last level is four above the stars there are.
    for (int level : {3, 0, 1, stars, stars + 4}) {
        SCOPED_TRACE(level);
        item.SetStarCount(level);
        EXPECT_EQ(item.StarCount(), level);
        EXPECT_EQ(s.ShownStars(item), std::min(level, stars));
        for (int k = 0; k < std::min(level, stars); ++k)
            EXPECT_TRUE(item.stars[k]->activeSelf()) << "the first stars, in order";
    }
}

TEST(LootWindow, OpeningItAgainWhileOpenChangesNothing) {
    LootRoom s;
    s.Add("claw_basic");
    s.window().InitAndShow(s.table(), false, "");
    const auto picks = s.window()._selectedItems;
    const std::size_t sounds = s.engine().audio().played().size();
    // A different item, so that a fresh selection could change the picks.
    s.Add("head_basic");
    // Boss flag and id differ from the first call too; neither may replace what the open window
    // was given.
    s.window().InitAndShow(s.table(), true, "someone");
    EXPECT_EQ(s.window()._selectedItems, picks);
    EXPECT_EQ(s.window()._uiLootItems.size(), 2u);
    EXPECT_FALSE(s.window()._isBossLoot);
    EXPECT_EQ(s.engine().audio().played().size(), sounds);
}

TEST(LootWindow, BossLootClosesTheWindowAndOpensTheBossWonDialog) {
    LootRoom s;
    s.Add("torso_basic", 3);
    s.window().InitAndShow(s.table(), true, "plains_thornback");
    ASSERT_TRUE(s.TapUi("Take All Button"));
    EXPECT_FALSE(s.Shown("Loot Window"));
    EXPECT_FALSE(s.Shown("Loot Proceed Button"));
    EXPECT_TRUE(s.Shown("Boss Won Dialog"));
    // The id given to InitAndShow has to reach the dialog, which records the slain boss under it.
    EXPECT_EQ(s.On<UIBossWon>("Boss Won Dialog")._bossId, "plains_thornback");
    EXPECT_EQ(s.run().lootBag.size(), 2u);
}

TEST(LootWindow, AnEmptyTableOpensWithoutTilesAndStillLeadsOn) {
    LootRoom s;
    s.window().InitAndShow(s.table(), false, "");
    EXPECT_TRUE(s.Shown("Loot Window"));
    EXPECT_TRUE(s.window()._uiLootItems.empty());
    EXPECT_EQ(s.Lines("is empty; the window opens without tiles"), 1);
    ASSERT_TRUE(s.TapUi("Take All Button"));
    EXPECT_TRUE(s.run().lootBag.empty());
    // With nothing to take, the button still has to open the way on, or the player would be stuck
    // in the room.
    EXPECT_TRUE(s.Shown("Loot Proceed Button"));
}

TEST(LootTable, AnEnemysTableHoldsItsPartsItemsInPartOrder) {
    LootRoom s;
    auto boar = s.game.content->LoadTemplate("templates/enemies/plains-boar.json");
    GameObject* enemy = boar->Instantiate(s.engine());
    s.h.Step();
    auto& loot = enemy->GetComponent<LootTable>()->creatureLoot;
    auto& parts = enemy->GetComponent<Creature>()->bodyParts;
    ASSERT_EQ(loot.size(), parts.size());
    // Fixes the number as well, since two empty lists would also have equal sizes.
    ASSERT_EQ(loot.size(), 4u);
    for (std::size_t i = 0; i < loot.size(); ++i)
        EXPECT_EQ(loot[i], parts[i]->Item());
    EXPECT_EQ(loot[0]->ItemBlueprintId(), "torso_basic");
}

} // namespace
