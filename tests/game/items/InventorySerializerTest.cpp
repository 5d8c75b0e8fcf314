// The live inventory on the root, its snapshots, and its saved form in the real save file.
#include "ItemFixtures.h"

#include "game/support/BootScene.h"
#include "save/SaveGraph.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// One saved entry as "id level", "no id level" or "null".
std::vector<std::string> Entries(const SerializedInventory& inventory) {
    // The null test comes before the id is looked at, and the level is printed even without an id,
    // so that a test can tell apart the entries the game cannot turn into items.
    std::vector<std::string> out;
    for (const auto& e : inventory._serializedItems.value())
        out.push_back(!e ? "null"
                      : e->_itemBlueprintId
                          ? *e->_itemBlueprintId + " " + std::to_string(e->_upgradeCount)
                          : "no id " + std::to_string(e->_upgradeCount));
    return out;
}

std::vector<std::string> Entries(const PlayerInventory& inventory) {
    std::vector<std::string> out;
    for (const auto& item : inventory.Items())
        out.push_back(item->ItemBlueprintId() + " " + std::to_string(item->UpgradeCount()));
    return out;
}

// The inventory as the save file on disk holds it.
std::vector<std::string> SavedEntries(BootScene& s) {
    // Decoding the file again goes round the live record, so a test sees what was really written
    // and not what is merely held in memory.
    std::optional<GameData> saved =
        SaveGraph::Decode(PersistentStore::ReadFile(s.data().SavePath()));
    EXPECT_TRUE(saved && saved->serializedInventory);
    return Entries(*saved->serializedInventory);
}

std::size_t LinesWith(const BootScene& s, const std::string& fragment) {
    // The lines are kept in a local so that begin and end belong to the same vector.
    const std::vector<std::string> lines = s.h.log();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

// The catalogue knows just these two types. A starting item with another id therefore plays the
// part of an entry from a larger catalogue.
struct InventoryService : ::testing::Test {
    BootScene s;
    std::shared_ptr<ItemBlueprint> torso = MakeBlueprint("torso_basic", 40);
    std::shared_ptr<ItemBlueprint> claw = MakeBlueprint("claw_basic", 20);

    // The catalogue and the starting inventory are filled before Boot, since the service builds
    // its live inventory from them as the scene starts. This is not gtest's SetUp because each
    // test brings its own list.
    void Start(std::vector<StartingItem> inventory) {
        s.items->_items = {torso, claw};
        s.initial->inventory = std::move(inventory);
        s.Boot();
    }
    // Each test calls Start first, as the service is reached through the booted root.
    InventorySerializer& serializer() { return *s.root().InventorySerializer; }
};

TEST_F(InventoryService, SnapshotsAreIndependentUntilOneIsSaved) {
    // Two claws with different levels make the look-up below depend on the level as well as on the
    // id.
    Start({{"torso_basic", 3}, {"claw_basic", 1}, {"claw_basic", 2}});
    auto builder = serializer().GetInventorySnapshot();
    auto panel = serializer().GetInventorySnapshot();
    ASSERT_EQ(Entries(*builder),
              (std::vector<std::string>{"torso_basic 3", "claw_basic 1", "claw_basic 2"}));
    // Level 3 times base health 40.
    EXPECT_EQ(builder->Items()[0]->WorkingStats().Health(), 120);
    EXPECT_EQ(builder->Items(), panel->Items()) << "the same item objects";

    // Taking an item also removes it, and just from the inventory it is called on: the live one
    // and the other snapshot still count three below.
    ASSERT_NE(builder->GetItemFromInventory("claw_basic", 2), nullptr);
    EXPECT_EQ(Entries(serializer().LiveInventory()).size(), 3u);
    EXPECT_EQ(panel->Items().size(), 3u);

    ASSERT_TRUE(serializer().SaveInventory(*builder));
    const std::vector<std::string> after{"torso_basic 3", "claw_basic 1"};
    EXPECT_EQ(SavedEntries(s), after);
    auto fresh = serializer().GetInventorySnapshot();
    ASSERT_EQ(Entries(*fresh), after);
    // Saving replaces the live items by new ones made from the saved ids and levels, so object
    // identity does not last across a save, while the health of 120 does.
    EXPECT_NE(fresh->Items()[0], builder->Items()[0]) << "rebuilt from what was saved";
    EXPECT_EQ(fresh->Items()[0]->WorkingStats().Health(), 120);
    EXPECT_EQ(panel->Items().size(), 3u) << "an earlier snapshot is not updated";
}

TEST_F(InventoryService, AnEmptySnapshotSavesAnEmptyList) {
    Start({{"torso_basic", 1}});
    // An empty inventory is written as a list with no entries, which is not the same as a save
    // without an inventory; SavedEntries would fail on the latter.
    ASSERT_TRUE(serializer().SaveInventory(PlayerInventory()));
    EXPECT_EQ(SavedEntries(s), std::vector<std::string>{});
    EXPECT_TRUE(serializer().GetInventorySnapshot()->Items().empty());
}

TEST_F(InventoryService, AFailedWriteIsReportedAndTheLiveRecordHoldsTheSnapshot) {
    Start({{"torso_basic", 1}, {"claw_basic", 1}});
    auto snapshot = serializer().GetInventorySnapshot();
    // The snapshot must differ from the live record, or the checks after the failed save would
    // pass even if nothing had been taken over.
    snapshot->GetItemFromInventory("claw_basic", 1);
    // A name with a folder in it is refused, which makes the write fail without touching the
    // disk's permissions.
    s.data().saveFileName = "elsewhere/inventory.sav";
    s.h.ExpectLoggedError("\"elsewhere/inventory.sav\" is not a plain file name");
    EXPECT_FALSE(serializer().SaveInventory(*snapshot));
    // The false result speaks of the file alone: the record in memory has already changed, and new
    // snapshots follow it.
    EXPECT_EQ(Entries(*s.data().liveSaveData->serializedInventory),
              std::vector<std::string>{"torso_basic 1"});
    EXPECT_EQ(Entries(*serializer().GetInventorySnapshot()),
              std::vector<std::string>{"torso_basic 1"});
}

// A save from a larger catalogue: the entry it lacks is kept, written back and named once,
// and becomes an item once a catalogue has it.
TEST_F(InventoryService, ASavedIdTheCatalogueLacksSurvivesSavesUntilItIsKnown) {
    Start({{"torso_basic", 1}, {"wing_gold", 4}, {"claw_basic", 2}});
    auto snapshot = serializer().GetInventorySnapshot();
    // The unknown entry is left out of the snapshot, so callers see items with a blueprint and
    // nothing else.
    EXPECT_EQ(Entries(*snapshot), (std::vector<std::string>{"torso_basic 1", "claw_basic 2"}));
    snapshot->GetItemFromInventory("torso_basic", 1);
    ASSERT_TRUE(serializer().SaveInventory(*snapshot));
    // A second save, from a fresh snapshot, shows that the entry is carried on from one save to
    // the next.
    ASSERT_TRUE(serializer().SaveInventory(*serializer().GetInventorySnapshot()));
    // Kept entries are written behind the known items, so wing_gold moves from the middle to the
    // end.
    EXPECT_EQ(SavedEntries(s), (std::vector<std::string>{"claw_basic 2", "wing_gold 4"}));
    EXPECT_EQ(LinesWith(s, "'wing_gold'"), 1u);
    EXPECT_TRUE(s.h.engine().log().Contains(
        "InventorySerializer: saved item 'wing_gold' is not in the item catalogue"));

    const std::filesystem::path file = s.data().SavePath();
    BootScene later; // the next version of the game, with a larger catalogue
    // The file has to be in place before Boot, which reads it.
    std::filesystem::copy_file(file, later.folder.path / "test.sav");
    auto wing = MakeBlueprint("wing_gold", 15);
    later.items->_items = {torso, claw, wing};
    later.Boot();
    auto known = later.root().InventorySerializer->GetInventorySnapshot();
    ASSERT_EQ(Entries(*known), (std::vector<std::string>{"claw_basic 2", "wing_gold 4"}));
    // Level 4 times base health 15: the level was kept along with the id.
    EXPECT_EQ(known->Items()[1]->WorkingStats().Health(), 60);
    EXPECT_EQ(known->Items()[1]->Skills(), wing->Skills());
}

TEST_F(InventoryService, EntriesWithoutAnItemIdAreKeptAsTheyWere) {
    Start({{"claw_basic", 1}});
    auto saved = std::make_shared<SerializedInventory>();
    saved->_serializedItems->push_back(nullptr);
    saved->_serializedItems->push_back(
        std::make_shared<SerializedItem>(SerializedItem{std::nullopt, 2}));
    saved->_serializedItems->push_back(
        std::make_shared<SerializedItem>(SerializedItem{"claw_basic", 3}));
    // Only the live record is replaced here, not the file, so the claw at level 3 in the snapshot
    // shows that the load below reads that record.
    s.data().liveSaveData->serializedInventory = saved;
    serializer().LoadInventoryFromDisk();
    auto snapshot = serializer().GetInventorySnapshot();
    EXPECT_EQ(Entries(*snapshot), std::vector<std::string>{"claw_basic 3"});
    ASSERT_TRUE(serializer().SaveInventory(*snapshot));
    // The two entries that cannot become items follow the known one, in their old order and with
    // the level of the second intact.
    EXPECT_EQ(SavedEntries(s), (std::vector<std::string>{"claw_basic 3", "null", "no id 2"}));
    EXPECT_TRUE(s.h.engine().log().Contains("an empty saved inventory entry"));
    EXPECT_TRUE(s.h.engine().log().Contains("a saved inventory entry without an item id"));
}

} // namespace
