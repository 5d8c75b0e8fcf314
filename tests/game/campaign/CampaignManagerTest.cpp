// The run state: starting a campaign, the room index walk through crossroads and dead ends,
// the ways a run cannot go on, and the loot bag's transfer into the saved inventory.
#include "campaign/Crossroads.h"
#include "game/campaign/CampaignWorld.h"
#include "items/ItemQueryEngine.h"

using namespace engine;

namespace {

// Tests the run state on small campaigns built in memory rather than on the shipped ones. RunState
// boots the game, and Start begins a campaign whose rooms play in the room scene. The cases then
// call NextRoom, TakePathway and ReturnToLastCrossroads directly, or set roomIndex to jump ahead,
// and compare the pathway, index and room. The loot bag is followed through a new start, a run
// that breaks off, and its transfer into the saved inventory.
std::shared_ptr<Room> NewRoom(RoomType type) {
    auto room = std::make_shared<Room>();
    room->roomType = type;
    return room;
}

std::shared_ptr<Pathway> NewPath(const std::string& name, std::vector<AssetRef<Room>> rooms) {
    auto p = std::make_shared<Pathway>();
    p->name = name;
    // The order of this list is what roomIndex counts through.
    p->roomsInPath = std::move(rooms);
    return p;
}

struct RunState : CampaignWorld {
    std::shared_ptr<Campaign> campaign = std::make_shared<Campaign>();
    // One battle room fills several places in a pathway, so comparing rooms cannot tell index 0
    // from index 1; the cases check roomIndex for that.
    AssetRef<Room> battle = NewRoom(RoomType::Battle);
    AssetRef<Room> deadend = NewRoom(RoomType::Deadend);

    RunState() { save().finishedPrologue = true; }

    // Starts `entry` as a campaign played in the room scene.
    void Start(AssetRef<Pathway> entry) {
        campaign->entryPath = std::move(entry);
        campaign->campaignSceneIndex = kRoomScene;
        run().StartCampaign(campaign);
        // Gives the scene change time to happen before a case reads the active scene.
        h.Step(2);
    }
    std::shared_ptr<Crossroads> NewCrossroads(AssetRef<Pathway> left) {
        auto c = std::make_shared<Crossroads>();
        // Only the left way is set, as the cases pass the chosen pathway to TakePathway
        // themselves.
        c->leftPath = std::move(left);
        return c;
    }
    std::shared_ptr<Item> NewItem(const std::string& id) {
        // Makes a new object on each call, so two items with the same id are still different
        // entries.
        return std::make_shared<Item>(root().ItemQueryEngine->GetItemById(id));
    }
};

TEST(CampaignRun, StartResetsHpAndIndexButKeepsTheLootBag) {
    RunState s;
    s.save().playerAttributes->_maxHp = 300;
    auto leftover = s.NewItem("claw_basic");
    s.run().lootBag = {leftover};
    // Values a new run must not keep: the hp has to go from 4 to the maximum of 300 and the index
    // from 3 to 0.
    s.run().SetPlayerCampaignHp(4);
    s.run().roomIndex = 3;
    s.Start(NewPath("entry", {s.battle, s.battle}));
    EXPECT_EQ(s.run().PlayerCampaignHp(), 300);
    EXPECT_EQ(s.run().roomIndex, 0);
    EXPECT_EQ(s.run().GetCurrentRoom(), s.battle);
    EXPECT_EQ(s.engine().activeSceneIndex(), CampaignWorld::kRoomScene);
    ASSERT_EQ(s.run().lootBag.size(), 1u);
    // Compares pointers: the very same item is still in the bag, not an equal one.
    EXPECT_EQ(s.run().lootBag[0], leftover);
}

// Crossroads at index 3 of A, its left path B chosen, a dead end at B's index 2: back to A's
// index 2, so that the next room is the crossroads again; the memory is kept for a second
// dead end.
TEST(CampaignRun, ADeadEndLeadsBackToTheCrossroadsItWasReachedFrom) {
    RunState s;
    auto b = NewPath("B", {s.battle, s.battle, s.deadend});
    auto crossroads = s.NewCrossroads(b);
    auto a = NewPath("A", {s.battle, s.battle, s.battle, crossroads});
    s.Start(a);
    // Jumps to the crossroads without playing the three battles before it.
    s.run().roomIndex = 3;
    s.run().TakePathway(b);
    // One before the first room, so that NextRoom, which adds one, arrives at index 0.
    EXPECT_EQ(s.run().roomIndex, -1);
    EXPECT_EQ(s.run().GetCurrentRoom(), nullptr) << "no room between a choice and the next room";
    s.run().NextRoom();
    EXPECT_EQ(s.run().roomIndex, 0);
    EXPECT_EQ(s.run().currentPathway, b);
    // Jumps to B's dead end, where the loop expects to start.
    s.run().roomIndex = 2;
    for (int pass = 0; pass < 2; ++pass) {
        s.run().ReturnToLastCrossroads();
        EXPECT_EQ(s.run().currentPathway, a);
        EXPECT_EQ(s.run().roomIndex, 2);
        s.run().NextRoom();
        s.h.Step(2);
        EXPECT_EQ(s.run().GetCurrentRoom(), crossroads);
        EXPECT_EQ(s.engine().activeSceneIndex(), CampaignWorld::kRoomScene);
        s.run().TakePathway(b);
        s.run().NextRoom();
        // Puts the run back at the dead end for the second pass.
        s.run().roomIndex = 2;
    }
}

TEST(CampaignRun, TwoCrossroadsInARowLeadADeadEndBackToTheSecond) {
    RunState s;
    auto dead = NewPath("dead", {s.battle, s.deadend});
    auto second = s.NewCrossroads(dead);
    auto middle = NewPath("middle", {second});
    auto first = s.NewCrossroads(middle);
    auto entry = NewPath("entry", {s.battle, first});
    s.Start(entry);
    s.run().NextRoom(); // index 1: the first crossroads
    s.run().TakePathway(middle);
    s.run().NextRoom(); // middle's index 0: the second crossroads
    EXPECT_EQ(s.run().GetCurrentRoom(), second);
    s.run().TakePathway(dead);
    s.run().NextRoom();
    s.run().NextRoom(); // the dead end
    EXPECT_EQ(s.run().GetCurrentRoom(), s.deadend);
    // The latest choice was made at middle's index 0, so the run returns to just before it, and
    // NextRoom reaches the second crossroads, not the first.
    s.run().ReturnToLastCrossroads();
    s.run().NextRoom();
    EXPECT_EQ(s.run().currentPathway, middle);
    EXPECT_EQ(s.run().GetCurrentRoom(), second);
}

// The data faults of a run: one log line, home, and the loot bag still holds its items.
TEST(CampaignRun, ARunThatCannotGoOnGoesHomeWithTheLootBag) {
    struct Case {
        const char* name;
        const char* logged;
        std::function<void(RunState&)> act;
    };
    const Case cases[] = {
        {"past the pathway's end", "no room after index 1",
         [](RunState& s) {
             // The first call reaches index 1, the last room; the second finds no index 2, hence
             // "after index 1" in the log.
             s.run().NextRoom();
             s.run().NextRoom();
         }},
        {"a dead end with no crossroads", "a dead end with no crossroads",
         [](RunState& s) { s.run().ReturnToLastCrossroads(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so the counts of log lines below start from nothing.
        RunState s;
        s.Start(NewPath("short", {s.battle, s.deadend}));
        s.run().lootBag = {s.NewItem("leg_basic"), s.NewItem("head_basic")};
        c.act(s);
        s.h.Step(2);
        EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);
        EXPECT_EQ(s.Lines("going home with the loot bag kept"), 1);
        EXPECT_EQ(s.Lines(c.logged), 1);
        EXPECT_EQ(s.run().lootBag.size(), 2u);
    }
}

TEST(CampaignRun, TransferAppendsTheBagInOrderTwiceForATwiceTakenItemAndSaves) {
    RunState s;
    // Read before the transfer, as the new items are expected from this position on.
    const std::size_t before = s.LiveInventorySize();
    auto claw = s.NewItem("claw_basic");
    claw->SetUpgradeCount(3);
    // The same claw object stands in the bag twice and must become two saved entries.
    s.run().lootBag = {claw, s.NewItem("tail_basic"), claw};
    s.run().TransferLootbagToInventoryAndSaveGame();
    EXPECT_TRUE(s.run().lootBag.empty());
    // An assertion, because the lines below index up to before + 2.
    ASSERT_EQ(s.SavedInventorySize(), before + 3);
    // Copies the list, since the loaded save is a temporary that is gone after this statement.
    auto saved = *s.SavedGame().serializedInventory->_serializedItems;
    EXPECT_EQ(saved[before]->_itemBlueprintId, "claw_basic");
    EXPECT_EQ(saved[before]->_upgradeCount, 3);
    EXPECT_EQ(saved[before + 1]->_itemBlueprintId, "tail_basic");
    EXPECT_EQ(saved[before + 2]->_itemBlueprintId, "claw_basic");
    // The live inventory must grow by the same three items as the file.
    EXPECT_EQ(s.LiveInventorySize(), before + 3);
}

TEST(CampaignRun, TransferOfAnEmptyBagStillWritesTheSaveFile) {
    RunState s;
    // The save folder is new, so a file found after the transfer was written by it.
    EXPECT_FALSE(std::filesystem::exists(s.root().PersistentData->SavePath()));
    s.run().TransferLootbagToInventoryAndSaveGame();
    EXPECT_TRUE(std::filesystem::exists(s.root().PersistentData->SavePath()));
    EXPECT_EQ(s.SavedInventorySize(), s.LiveInventorySize());
}

} // namespace
