// The inventory's own operations on one list of items.
#include "ItemFixtures.h"

#include "items/PlayerInventory.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Item> MakeItem(const std::shared_ptr<ItemBlueprint>& blueprint, int level) {
    auto item = std::make_shared<Item>(blueprint);
    item->SetUpgradeCount(level);
    return item;
}

// Each test starts with fin1, claw1, claw2 in that order. The two claws share a blueprint and
// differ only in upgrade count, so taking one by id also needs the level.
struct Inventory : ::testing::Test {
    std::shared_ptr<ItemBlueprint> claw = MakeBlueprint("claw", 20);
    std::shared_ptr<ItemBlueprint> fin = MakeBlueprint("fin", 10);
    std::shared_ptr<Item> fin1 = MakeItem(fin, 1);
    std::shared_ptr<Item> claw1 = MakeItem(claw, 1);
    std::shared_ptr<Item> claw2 = MakeItem(claw, 2);
    PlayerInventory inventory;

    void SetUp() override {
        for (const auto& item : {fin1, claw1, claw2})
            inventory.AddItemToInventory(item);
    }
    // Comparing these vectors compares shared_ptr addresses, so the expectations check which
    // objects are held and in what order, not whether the items look alike.
    const std::vector<std::shared_ptr<Item>>& items() const { return inventory.Items(); }
};

TEST_F(Inventory, TakingByIdAndLevelRemovesThatItemAndLookUpLeavesItInPlace) {
    EXPECT_EQ(inventory.GetItemFromInventory("claw", 2), claw2);
    EXPECT_EQ(items(), (std::vector{fin1, claw1}));
    EXPECT_EQ(inventory.LookUp("claw"), claw1);
    EXPECT_EQ(items(), (std::vector{fin1, claw1}));
}

TEST_F(Inventory, NoMatchReturnsNothingAndChangesNothing) {
    EXPECT_EQ(inventory.GetItemFromInventory("claw", 3), nullptr);
    // Ids match by exact case: a claw of level 1 is in the list, yet "Claw" does not find it.
    EXPECT_EQ(inventory.GetItemFromInventory("Claw", 1), nullptr);
    EXPECT_EQ(inventory.LookUp("wing"), nullptr);
    EXPECT_EQ(inventory.LookUp("CLAW"), nullptr);
    EXPECT_EQ(items(), (std::vector{fin1, claw1, claw2}));
}

TEST_F(Inventory, RemovingTakesThatVeryObjectOnly) {
    auto twin = MakeItem(claw, 1); // equal to claw1, but another item
    // The twin is not in the list yet, so nothing may go. A removal by blueprint and level would
    // drop claw1 here.
    inventory.RemoveItemFromInventory(twin.get());
    EXPECT_EQ(items(), (std::vector{fin1, claw1, claw2}));
    inventory.AddItemToInventory(twin);
    // The list is now fin1, claw1, claw2, twin. A removal by equal content would meet claw1 first
    // and leave the twin behind.
    inventory.RemoveItemFromInventory(twin.get());
    EXPECT_EQ(items(), (std::vector{fin1, claw1, claw2}));
    inventory.RemoveItemFromInventory(claw1.get());
    EXPECT_EQ(items(), (std::vector{fin1, claw2}));
}

TEST_F(Inventory, AnItemTakenOutAndPutBackGoesToTheEnd) {
    auto placed = inventory.GetItemFromInventory("fin", 1);
    inventory.AddItemToInventory(placed);
    EXPECT_EQ(items(), (std::vector{claw1, claw2, fin1}));
}

TEST_F(Inventory, ASnapshotIsANewListOfTheSameItems) {
    PlayerInventory snapshot(inventory);
    snapshot.RemoveItemFromInventory(fin1.get());
    EXPECT_EQ(items(), (std::vector{fin1, claw1, claw2}));
    EXPECT_EQ(snapshot.Items(), (std::vector{claw1, claw2}));
    // With fin1 gone from the snapshot its front is claw1, so the new level must show through the
    // fixture's own pointer.
    snapshot.Items().front()->SetUpgradeCount(5);
    EXPECT_EQ(claw1->UpgradeCount(), 5) << "the items themselves are shared";
}

} // namespace
