// The inventory panel's stacks, stars, filters and pool, and the item stats panel.
#include "game/builder/BuilderGame.h"

#include "builder/UIItemStats.h"
#include "builder/UIItemStatsSkillcard.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "engine/ui/Image.h"
#include "items/AttackSkill.h"
#include "items/ItemQueryEngine.h"
#include "items/PlayerInventory.h"

#include <algorithm>

namespace {

// Each active star adds 1, because the bool converts to 0 or 1. Only the star's own flag is read,
// so the entry itself may be hidden and still give a count.
int StarsShown(const UI_Item& entry) {
    int n = 0;
    for (const auto& star : entry.stars)
        n += star->activeSelf();
    return n;
}

// The shown entries' items in reading order: rows from the top, each from the left.
std::vector<std::string> ShownIds(BuilderGame& g) {
    // Each item id travels with a sort key made from its entry's place on the screen, since the
    // order of the pool need not be the order seen.
    std::vector<std::pair<engine::Vec2, std::string>> shown;
    for (const auto& entry : g.inventory().uiItemPool)
        if (entry->gameObject().activeSelf()) {
            // Screen y grows upwards, so y is negated to put the top row first. Corners (10, 500)
            // and (10, 300) become keys (-500, 10) and (-300, 10), and the higher entry sorts
            // first.
            const engine::Vec2 at =
                entry->gameObject().GetComponent<engine::UiRect>()->ScreenRect().min;
            shown.emplace_back(engine::Vec2(-at.y, at.x), entry->Item()->ItemBlueprintId());
        }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        // Compares rows first and then columns. Entries count as one row only if their y values
        // are exactly equal; the slightest difference would order them by height instead.
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    });
    std::vector<std::string> ids;
    for (const auto& [at, id] : shown)
        ids.push_back(id);
    return ids;
}

// Every call makes a separate Item on the shared blueprint, so two items of equal template and
// level are still told apart by pointer.
std::shared_ptr<Item> Level(const engine::AssetRef<ItemBlueprint>& blueprint, int level) {
    auto item = std::make_shared<Item>(blueprint);
    item->SetUpgradeCount(level);
    return item;
}

TEST(Panels, EqualItemsStackByTemplateAndLevel) {
    BuilderGame g;
    g.OpenBuilder();
    auto torso = GameManager::Instance->ItemQueryEngine->GetItemById("torso_basic");
    auto snapshot = std::make_shared<PlayerInventory>();
    // Levels 1, 2, 1, 1 must give two entries, a stack of three and a single one. The level 2 in
    // between shows that equal items need not be neighbours to stack.
    for (int level : {1, 2, 1, 1})
        snapshot->AddItemToInventory(Level(torso, level));
    g.inventory().RefreshSource(snapshot);
    ASSERT_EQ(ShownIds(g), (std::vector<std::string>{"torso_basic", "torso_basic"}));
    UI_Item& ones = *g.EntryOf("torso_basic", 1);
    UI_Item& twos = *g.EntryOf("torso_basic", 2);
    EXPECT_EQ(ones.StackCount(), 3);
    EXPECT_EQ(ones.stackCountTxt->text, "3");
    EXPECT_EQ(StarsShown(ones), 1);
    // This compares pointers: the stack must hand out the item added first, not just one that is
    // equal to it.
    EXPECT_EQ(ones.Item(), snapshot->Items()[0]) << "the first of the stack is selected";
    EXPECT_EQ(twos.StackCount(), 1);
    EXPECT_EQ(StarsShown(twos), 2);

    // More upgrades than an entry has stars: all its stars, and no more.
    snapshot->AddItemToInventory(Level(torso, 40));
    g.inventory().RefreshSource(snapshot);
    EXPECT_EQ(StarsShown(*g.EntryOf("torso_basic", 40)),
              static_cast<int>(g.EntryOf("torso_basic", 40)->stars.size()));
}

TEST(Panels, FilterNumbersNarrowTheListAndAChangeShowsAllAgain) {
    BuilderGame g;
    g.OpenBuilder();
    // This is the full list in reading order. It is used again below, both for the All button and
    // for the reset after a placement.
    const std::vector<std::string> all{"torso_basic", "leg_basic", "claw_basic", "head_basic",
                                       "tail_basic"};
    EXPECT_EQ(ShownIds(g), all);
    struct Case {
        const char* button;
        std::vector<std::string> shown;
    } cases[] = {{"Filter Body", {"torso_basic"}},
                 {"Filter Head", {"head_basic"}},
                 {"Filter Limb", {"leg_basic", "claw_basic"}},
                 {"Filter Tail", {"tail_basic"}},
                 {"Filter All", all}};
    // The cases share one panel on purpose. Limb follows Head, whose list holds no limbs, so each
    // filter has to start from the whole inventory and not from what the last one left.
    for (const Case& c : cases) {
        g.TapUi(c.button);
        EXPECT_EQ(ShownIds(g), c.shown) << c.button;
    }
    // A number that matches none of the items must give an empty list, not fall back to showing
    // everything.
    g.inventory().Filter(5);
    EXPECT_TRUE(ShownIds(g).empty());

    // Narrow the list again first, so that the placement below has a filter to reset.
    g.TapUi("Filter Body");
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_EQ(ShownIds(g), all) << "one torso is left, and every kind shows";
    EXPECT_EQ(g.EntryOf("torso_basic")->StackCount(), 1);
}

TEST(Panels, ThePoolGrowsOneEntryAtATimeAndKeepsItsEntries) {
    BuilderGame g;
    g.OpenBuilder();
    // The raw pointers are kept only to compare identity later; the pool goes on owning the
    // entries.
    std::vector<UI_Item*> first;
    for (const auto& entry : g.inventory().uiItemPool)
        first.push_back(entry.get());
    ASSERT_EQ(first.size(), 5u) << "one entry per kind shown";
    // Tail needs one entry and All needs five, so four entries are given up and taken back. A pool
    // that made new ones each time would grow past five here.
    g.TapUi("Filter Tail");
    g.TapUi("Filter All");
    ASSERT_EQ(g.inventory().uiItemPool.size(), 5u) << "freed entries are used again";
    // Starting from the builder's own items keeps the five kinds in the list. Torsos of levels 2
    // and 3 stack with nothing there, so 5 + 2 = 7 entries are needed.
    auto snapshot = std::make_shared<PlayerInventory>(*g.builder()._inventorySnapshot);
    auto torso = GameManager::Instance->ItemQueryEngine->GetItemById("torso_basic");
    snapshot->AddItemToInventory(Level(torso, 2));
    snapshot->AddItemToInventory(Level(torso, 3));
    g.inventory().RefreshSource(snapshot);
    ASSERT_EQ(g.inventory().uiItemPool.size(), 7u);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(g.inventory().uiItemPool[i].get(), first[i]) << "never destroyed";
    // The entries stand apart, in rows of the panel's columns.
    auto at = [&](const std::string& id, int level) {
        return g.EntryOf(id, level)->gameObject().GetComponent<engine::UiRect>()->ScreenRect();
    };
    // Torso and leg come first and second, so they share the top row. The 1 added here allows
    // edges that touch or overlap by a rounding error.
    EXPECT_LT(at("torso_basic", 1).max.x, at("leg_basic", 1).min.x + 1);
    // The level 3 torso is the last of the seven and must stand in a lower row: the first entry's
    // bottom edge lies above its top edge, again within 1.
    EXPECT_GT(at("torso_basic", 1).min.y, at("torso_basic", 3).max.y - 1);
    for (const auto& entry : g.inventory().uiItemPool) {
        const engine::Rect r = entry->gameObject().GetComponent<engine::UiRect>()->ScreenRect();
        EXPECT_GE(r.size().x, 44);
        EXPECT_GE(r.size().y, 44);
    }
}

TEST(Panels, StatsShowNamesCardsAndBars) {
    BuilderGame g;
    g.OpenBuilder();
    UIItemStats& stats = *g.builder().uiItemStats;
    auto bare = std::make_shared<ItemBlueprint>();
    bare->_itemBlueprintId = bare->_itemName = "Bare Bone";
    bare->_baseStats._baseHealth = 50;
    auto strike = std::make_shared<AttackSkill>();
    strike->skillName = "Strike";
    // The copy keeps the base health of 50, so the health bars of the two items differ by level
    // alone.
    auto twice = std::make_shared<ItemBlueprint>(*bare);
    twice->_itemName = "Twin Claws";
    // The same skill object is listed twice. It must fill two cards and count twice, not be merged
    // into one.
    twice->_skills = {strike, strike};

    g.builder().SelectItem(Level(bare, 1));
    EXPECT_EQ(stats.itemNameTxt->text, "Bare Bone");
    EXPECT_TRUE(stats.itemNameTxt->gameObject().activeSelf());
    ASSERT_GE(stats.skillCards.size(), 2u);
    EXPECT_TRUE(stats.skillCards[0]->gameObject().activeSelf());
    // An item without skills still uses the first card, to say so, and the other cards are hidden.
    EXPECT_EQ(stats.skillCards[0]->skillNameTxt->text, "None");
    EXPECT_FALSE(stats.skillCards[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(stats.healtBar->fillAmount, 50 / stats.divider);
    for (auto* bar : {&stats.attackBar, &stats.blockBar, &stats.skillBar})
        EXPECT_EQ((*bar)->fillAmount, 0);

    g.builder().SelectItem(Level(twice, 2));
    EXPECT_EQ(stats.skillCards[0]->skillNameTxt->text, "Strike");
    EXPECT_EQ(stats.skillCards[1]->skillNameTxt->text, "Strike");
    // Two skills at level 2 are expected to score 4, and the base health of 50 at level 2 to show
    // as 100.
    EXPECT_FLOAT_EQ(stats.attackBar->fillAmount, 4 * stats.scoreMultiplier);
    EXPECT_FLOAT_EQ(stats.healtBar->fillAmount, 100 / stats.divider);
    EXPECT_EQ(stats.blockBar->fillAmount, 0);

    // More skills than slots: the slots there are, and every skill counted.
    auto many = std::make_shared<ItemBlueprint>(*twice);
    // Two skills more than there are cards. The bar must still count them all, while the missing
    // cards only lead to a log message.
    many->_skills.assign(stats.skillCards.size() + 2, strike);
    g.builder().SelectItem(Level(many, 1));
    EXPECT_FLOAT_EQ(stats.attackBar->fillAmount,
                    static_cast<float>(many->_skills.size()) * stats.scoreMultiplier);
    EXPECT_TRUE(g.engine().log().Contains("card slots are too few"));

    // A placed item stays shown.
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_EQ(stats.itemNameTxt->text, "Plain Torso");
}

} // namespace
