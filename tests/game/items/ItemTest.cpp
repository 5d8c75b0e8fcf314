// Item instances at their levels, and the catalogue's look-ups.
#include "ItemFixtures.h"

#include "core/HitPoints.h"
#include "engine/Harness.h"
#include "engine/LoadGuard.h"
#include "items/Item.h"
#include "items/ItemQueryEngine.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

namespace {

TEST(Item, WorkingHealthIsLevelTimesBaseHealth) {
    Item item(MakeBlueprint("torso", 40));
    // An item is at level 1 from the start, so its working health equals the base health before a
    // level is set.
    EXPECT_EQ(item.UpgradeCount(), 1);
    EXPECT_EQ(item.WorkingStats().Health(), 40);
    // The level kMost / 40 + 1 is the first whose product with 40 passes the limit. INT_MAX times
    // 40 does not fit an int, so a plain int product could not give the expected kMost, and
    // negative levels end at 0.
    struct Case {
        int level;
        int health;
    };
    // A saved level can be anything; the health stays within 0 to HitPoints::kMost.
    const Case cases[] = {{3, 120},
                          {1, 40},
                          {0, 0},
                          {-2, 0},
                          {HitPoints::kMost / 40 + 1, HitPoints::kMost},
                          {INT_MAX, HitPoints::kMost},
                          {INT_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        item.SetUpgradeCount(c.level);
        // The level itself is not clamped, just the health worked out from it.
        EXPECT_EQ(item.UpgradeCount(), c.level);
        EXPECT_EQ(item.WorkingStats().Health(), c.health);
    }
}

TEST(Item, ItemsOfOneBlueprintShareItsRecordsButNotTheirLevels) {
    auto blueprint = MakeBlueprint("claw", 20);
    Item a(blueprint), b(blueprint);
    // Addresses are compared, not contents: an item refers to its blueprint's records and does not
    // copy them, so changing a record would show in every item of that type.
    EXPECT_EQ(&a.Skills(), &blueprint->_skills);
    EXPECT_EQ(&b.Skills(), &blueprint->_skills);
    EXPECT_EQ(&a.BaseStats(), &blueprint->_baseStats);
    EXPECT_EQ(&b.BaseStats(), &blueprint->_baseStats);
    EXPECT_EQ(a.ItemBlueprintId(), "claw");
    EXPECT_EQ(a.ItemName(), "claw part");
    a.SetUpgradeCount(3);
    EXPECT_EQ(a.WorkingStats().Health(), 60);
    EXPECT_EQ(b.WorkingStats().Health(), 20);
}

// A catalogue on a root object, created with its database set, as a scene makes it.
ItemQueryEngine* MakeCatalogue(Harness& h, std::shared_ptr<ItemDatabase> database) {
    // The guard holds creation back until Commit, which leaves time to set the database after
    // AddComponent. Without it the catalogue would be created with no database.
    LoadGuard scene(h.engine(), "a catalogue scene");
    auto* catalogue = h.engine().CreateObject("GameManager")->AddComponent<ItemQueryEngine>();
    catalogue->_itemDatabaseAsset = std::move(database);
    scene.Commit();
    return catalogue;
}

// Looks an id up when it is created, before the catalogue's own creation comes.
struct EarlyReader : Component {
    // Set by the test before Commit, since OnCreate uses it at once.
    Ref<ItemQueryEngine> catalogue;
    AssetRef<ItemBlueprint> found;
    void OnCreate() override { found = catalogue->GetItemById("torso_basic"); }
};

TEST(ItemQueryEngine, ALookUpBeforeTheCatalogueIsCreatedBuildsItOnTheSpot) {
    Harness h;
    auto torso = MakeBlueprint("torso_basic", 40);
    auto database = MakeDatabase({MakeBlueprint("claw_basic", 20), torso});
    Engine& e = h.engine();
    LoadGuard scene(e, "a catalogue scene");
    GameObject* root = e.CreateObject("GameManager");
    // The reader is added ahead of the catalogue so that its OnCreate runs first. In the other
    // order the catalogue would be ready already and the early look-up would go untested.
    auto* reader = root->AddComponent<EarlyReader>();
    auto* catalogue = root->AddComponent<ItemQueryEngine>();
    catalogue->_itemDatabaseAsset = database;
    reader->catalogue = catalogue;
    scene.Commit();
    EXPECT_EQ(reader->found, torso);
    EXPECT_TRUE(catalogue->isInited);
    // Both blueprints are there, so the early look-up built the whole catalogue and not just the
    // entry asked for.
    EXPECT_EQ(catalogue->ItemDatabase().size(), 2u);
}

TEST(ItemQueryEngine, LookUpMatchesTheExactId) {
    Harness h;
    auto torso = MakeBlueprint("torso_basic", 40);
    auto* catalogue = MakeCatalogue(h, MakeDatabase({torso}));
    EXPECT_EQ(catalogue->GetItemById("torso_basic"), torso);
    // Case and a trailing space both count, and an id that is not found gives null, as does the
    // empty one.
    EXPECT_EQ(catalogue->GetItemById("Torso_Basic"), nullptr);
    EXPECT_EQ(catalogue->GetItemById("torso_basic "), nullptr);
    EXPECT_EQ(catalogue->GetItemById(""), nullptr);
}

TEST(ItemQueryEngine, ARepeatedIdInADatabaseMadeInCodeKeepsTheFirstAndSaysSo) {
    Harness h;
    auto first = MakeBlueprint("fin", 10);
    auto second = MakeBlueprint("fin", 99);
    // MakeBlueprint uses the id as the name too, so without this the message could not show which
    // of the two was left out.
    second->name = "fin copy";
    auto* catalogue = MakeCatalogue(h, MakeDatabase({first, second}));
    EXPECT_EQ(catalogue->GetItemById("fin"), first);
    EXPECT_TRUE(h.engine().log().Contains("item id 'fin' of 'fin copy' is already that of 'fin'"));
}

} // namespace
