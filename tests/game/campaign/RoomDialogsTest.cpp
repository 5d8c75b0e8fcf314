// The room dialogs played by taps on their buttons: their texts, where they lead and what
// they write to the save file.
#include "campaign/Crossroads.h"
#include "campaign/LootTable.h"
#include "campaign/UIBattleLost.h"
#include "campaign/UIBonfire.h"
#include "campaign/UIBossWon.h"
#include "campaign/UIChest.h"
#include "campaign/UICrossroads.h"
#include "campaign/UIDeadend.h"
#include "campaign/UILootItem.h"
#include "campaign/UILootWindow.h"
#include "core/HitPoints.h"
#include "core/SaveNotice.h"
#include "game/campaign/CampaignWorld.h"
#include "game/support/StoreFaults.h"
#include "items/ItemQueryEngine.h"

#include <cerrno>
#include <climits>
#include <functional>

using namespace engine;

namespace {

// The shipped campaign, played in the room scene.
struct Plains : CampaignWorld {
    std::shared_ptr<Campaign> plains;

    // The flag is written to the save before the campaign starts; false gives a player who is
    // still in the prologue.
    explicit Plains(bool finishedPrologue = true) {
        save().finishedPrologue = finishedPrologue;
        plains = std::make_shared<Campaign>(*Asset<Campaign>("campaigns/plains/campaign.json"));
        // Set on the copy, so the run opens the room scene with the dialogs under test while the
        // loaded asset keeps its own scene.
        plains->campaignSceneIndex = kRoomScene;
        run().StartCampaign(plains);
        h.Step(2);
    }
    // The item belongs to no inventory yet; it counts for the player only once a test puts it into
    // the loot bag.
    std::shared_ptr<Item> NewItem(const std::string& id) {
        return std::make_shared<Item>(root().ItemQueryEngine->GetItemById(id));
    }
    // Moves the run to `index` of the current pathway, in a fresh room.
    void At(int index) {
        // NextRoom moves one room on, so the index is set one short: At(3) stores 2 and arrives at
        // 3. The room is thus entered the way the game does it.
        run().roomIndex = index - 1;
        run().NextRoom();
        h.Step(2);
    }
    // Tells only whether the file exists, so it marks the first write; a later write to the same
    // file would not show here.
    bool SaveWritten() { return std::filesystem::exists(root().PersistentData->SavePath()); }
    std::string PathName() { return run().currentPathway->name; }
};

TEST(BonfireDialog, HealIsClampedToTheSavedMaximumAndSavesNothing) {
    struct Case {
        int hp, heal, maxHp, expected;
    };
    // A damaged save's maximum counts as 1 to HitPoints::kMost, and the HP never drops below 0.
    for (const Case& c :
         {Case{300, 200, 425, 425}, Case{300, 0, 425, 300}, Case{10, -50, 425, 0},
          Case{300, 200, -10, 1}, Case{HitPoints::kMost - 10, 200, INT_MAX, HitPoints::kMost}}) {
        SCOPED_TRACE(c.heal);
        SCOPED_TRACE(c.maxHp);
        Plains s;
        // Set directly on the live save, so that values a healthy game would not hold, such as -10
        // or INT_MAX, reach the dialog.
        s.save().playerAttributes->_maxHp = c.maxHp;
        s.run().SetPlayerCampaignHp(c.hp);
        auto& bonfire = s.On<UIBonfire>("Bonfire Dialog");
        bonfire.bonfireHealAmount = c.heal;
        bonfire.Show(nullptr, false);
        ASSERT_TRUE(s.TapUi("Heal Button"));
        // 300 + 200 = 500 is cut to the maximum of 425, and 10 - 50 = -40 is raised to 0. A
        // maximum of -10 counts as 1, so 300 HP end up as 1.
        EXPECT_EQ(s.run().PlayerCampaignHp(), c.expected);
        EXPECT_EQ(s.TextOf("Bonfire Summary"), "So you have chosen heal... \n Alright, eat these.");
        EXPECT_EQ(s.TextOf("Bonfire Sub Summary"),
                  "*You spotted some mysterious herbs left by the bonfire*");
        EXPECT_TRUE(s.Shown("Bonfire Summary") && s.Shown("Bonfire Sub Summary"));
        // The choices disappear together, so a player who heals cannot also secure the loot or go
        // home at the same bonfire.
        EXPECT_FALSE(s.Shown("Heal Button") || s.Shown("Secure Button") ||
                     s.Shown("Bonfire Return Button"));
        EXPECT_FALSE(s.SaveWritten());
        ASSERT_TRUE(s.TapUi("Bonfire Proceed Button"));
        s.h.Step();
        // The run started in room 0, and the proceed button moves it on by one.
        EXPECT_EQ(s.run().roomIndex, 1);
    }
}

TEST(BonfireDialog, SecuringAnEmptyBagSaysSoAndStillSaves) {
    Plains s;
    s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
    ASSERT_TRUE(s.TapUi("Secure Button"));
    EXPECT_EQ(s.TextOf("Bonfire Summary"), "Wise choice. \n You saved 0 items.");
    // The file is written even though there was nothing to bank.
    EXPECT_TRUE(s.SaveWritten());
    EXPECT_TRUE(s.Shown("Bonfire Proceed Button"));
}

TEST(BonfireDialog, ReturningHomeBanksTheLootWithoutHealing) {
    Plains s;
    // Low enough that an unwanted heal would show in the check below.
    s.run().SetPlayerCampaignHp(5);
    // Taken before the choice, because the starting inventory has a size of its own; the test
    // looks at the difference.
    const std::size_t before = s.LiveInventorySize();
    s.run().lootBag = {s.NewItem("claw_basic"), s.NewItem("tail_basic")};
    s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
    ASSERT_TRUE(s.TapUi("Bonfire Return Button"));
    EXPECT_EQ(s.TextOf("Bonfire Summary"), "You will return home with your loot.");
    EXPECT_EQ(s.run().PlayerCampaignHp(), 5);
    // Both items are already in the file after the first button, before the player taps to go
    // home.
    EXPECT_EQ(s.SavedInventorySize(), before + 2);
    // Having chosen home, the player is not offered the way deeper into the campaign.
    EXPECT_FALSE(s.Shown("Bonfire Proceed Button"));
    ASSERT_TRUE(s.TapUi("Go Home Button"));
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);
}

TEST(BonfireDialog, ThePrologueBonfireEntersTheRealm) {
    Plains s(false);
    // Gives the creature one part, so that the empty list checked further down shows that the
    // parts were cleared and not just missing from the start.
    s.save().serializedCreature->bodyParts->push_back(std::make_shared<SerializedBodyPart>());
    s.run().lootBag = {s.NewItem("head_basic")};
    const std::size_t before = s.LiveInventorySize();
    s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, true);
    EXPECT_EQ(s.TextOf("Bonfire Header"), "Bonfire");
    EXPECT_FALSE(s.Shown("Heal Button") || s.Shown("Secure Button") ||
                 s.Shown("Bonfire Return Button"));
    ASSERT_TRUE(s.TapUi("Enter The Realm Button"));
    EXPECT_TRUE(s.Shown("Curtain In"));
    // The save falls between 0.9 and 1.1 seconds after the tap: not yet written here, written
    // after the next 0.2 seconds. A change to the curtain's length has to keep this in step.
    s.h.StepSeconds(0.9);
    EXPECT_FALSE(s.SaveWritten());
    s.h.StepSeconds(0.2);
    GameData saved = s.SavedGame();
    EXPECT_TRUE(saved.finishedPrologue);
    // Both pointers are checked first, since the next line reads through them.
    ASSERT_TRUE(saved.serializedCreature && saved.serializedCreature->bodyParts);
    EXPECT_TRUE(saved.serializedCreature->bodyParts->empty());
    // The loot is banked by the same save that ends the prologue, so the item found there goes
    // along.
    EXPECT_EQ(s.SavedInventorySize(), before + 1);
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);
}

// Left at the first crossroads, the dead end there leads back to that crossroads, where the
// right way can be taken instead.
TEST(CrossroadsAndDeadend, LeftThenBackThenRight) {
    Plains s;
    s.At(3);
    // Makes sure that room 3 of the shipped campaign is a crossroads; if the campaign is
    // rearranged, the test stops here and not at some later button.
    ASSERT_TRUE(std::dynamic_pointer_cast<const Crossroads>(s.run().GetCurrentRoom()));
    s.On<UICrossroads>("Crossroads Dialog").Show();
    ASSERT_TRUE(s.TapUi("Take Left Button"));
    EXPECT_EQ(s.TextOf("Crossroads Summary"), "So you have chosen left...");
    EXPECT_FALSE(s.Shown("Take Right Button") || s.Shown("Take Forward Button"));
    ASSERT_TRUE(s.TapUi("Crossroads Proceed Button"));
    s.h.Step();
    EXPECT_EQ(s.PathName(), "thicket");
    EXPECT_EQ(s.run().roomIndex, 0);
    s.At(1);
    ASSERT_EQ(s.run().GetCurrentRoom()->roomType, RoomType::Deadend);
    s.On<UIDeadend>("Deadend Dialog").Show();
    // The dead end offers its way out only after the return has been chosen.
    EXPECT_FALSE(s.Shown("Deadend Proceed Button"));
    ASSERT_TRUE(s.TapUi("Deadend Return Button"));
    ASSERT_TRUE(s.TapUi("Deadend Proceed Button"));
    s.h.Step();
    EXPECT_EQ(s.PathName(), "entry");
    // Back at index 3 of the entry path, the crossroads itself, not at the start of that path.
    EXPECT_EQ(s.run().roomIndex, 3);
    s.On<UICrossroads>("Crossroads Dialog").Show();
    // The earlier choice does not close the other ways when the crossroads is shown again.
    ASSERT_TRUE(s.TapUi("Take Right Button"));
    EXPECT_EQ(s.TextOf("Crossroads Summary"), "So you have chosen right...");
    ASSERT_TRUE(s.TapUi("Crossroads Proceed Button"));
    s.h.Step();
    EXPECT_EQ(s.PathName(), "riverside");
    // Index 0 of the new path is already a room to play, here a bonfire.
    EXPECT_EQ(s.run().GetCurrentRoom()->roomType, RoomType::Bonfire);
    // Choosing ways and turning back moves the run in memory only; nothing so far has written the
    // file.
    EXPECT_FALSE(s.SaveWritten());
}

TEST(CrossroadsAndDeadend, ForwardHasItsOwnLine) {
    Plains s;
    s.At(3);
    s.On<UICrossroads>("Crossroads Dialog").Show();
    ASSERT_TRUE(s.TapUi("Take Forward Button"));
    EXPECT_EQ(s.TextOf("Crossroads Summary"),
              "So you have ignored the distractions... or prizes...");
    // The path has changed although the proceed button was not tapped: the choice itself switches
    // it.
    EXPECT_EQ(s.PathName(), "meadow");
}

TEST(ChestDialog, MessageThenExamineOpensTheLootAtTheRoomsRarity) {
    Plains s;
    s.At(1);
    s.On<UIChest>("Chest Dialog").Show();
    // Read after Show, which settles the message; the expected texts are built from this one, so
    // the test holds whichever message comes up.
    const PlayerMessage chosen = s.On<UIChest>("Chest Dialog").chosenMessage;
    EXPECT_EQ(s.TextOf("Chest Part One"),
              "Hey look, it's a soul piece. \n It used to belong \n" + chosen.MessageOwner());
    // With an empty owner the text above would still match, so this is checked on its own.
    EXPECT_FALSE(chosen.MessageOwner().empty());
    ASSERT_TRUE(s.TapUi("Chest Proceed Button"));
    EXPECT_EQ(s.TextOf("Chest Part One"), "It says: '" + chosen.Message() + "'");
    // The highlighter belongs to the owner's name in the first text and has to go with it.
    EXPECT_FALSE(s.Shown("Name Highlighter"));
    ASSERT_TRUE(s.TapUi("Examine Button"));
    EXPECT_FALSE(s.Shown("Chest Dialog"));
    ASSERT_TRUE(s.Shown("Loot Window"));
    auto& window = s.On<UILootWindow>("Loot Window");
    ASSERT_EQ(window._uiLootItems.size(), 2u);
    for (const auto& tile : window._uiLootItems) {
        // The chest's items come at level 2 in this room, and the tile has to show the same number
        // in stars.
        EXPECT_EQ(tile->Item()->UpgradeCount(), 2);
        EXPECT_EQ(tile->StarCount(), 2);
    }
    EXPECT_EQ(s.On<LootTable>("Chest Loot").creatureLoot.size(), 6u)
        << "one item per entry of the region's chest table";
    ASSERT_TRUE(s.TapUi("Take All Button"));
    EXPECT_EQ(s.run().lootBag.size(), 2u);
    ASSERT_TRUE(s.TapUi("Loot Proceed Button"));
    s.h.Step();
    // Room 1 held the chest, so the way on leads to 2.
    EXPECT_EQ(s.run().roomIndex, 2);
}

TEST(BossWonDialog, AFirstWinOffersTheUpgradeAndRecordsTheBoss) {
    Plains s;
    const std::size_t before = s.LiveInventorySize();
    s.run().lootBag = {s.NewItem("claw_basic")};
    s.On<UIBossWon>("Boss Won Dialog").Show("plains_thornback");
    ASSERT_TRUE(s.TapUi("Boss Won Proceed Button"));
    EXPECT_EQ(s.TextOf("Boss Won Header"), "Choose...");
    EXPECT_FALSE(s.Shown("Boss Won Summary"));
    ASSERT_TRUE(s.TapUi("Choose Attacks Button"));
    EXPECT_EQ(s.TextOf("Boss Won Summary"), "Your default Attack Cards are upgraded by 3 point");
    EXPECT_FALSE(s.Shown("Choose Blocks Button"));
    ASSERT_TRUE(s.TapUi("Boss Won Stage 2 Button"));
    EXPECT_FALSE(s.SaveWritten()) << "the choice reaches the file with the way home";
    ASSERT_TRUE(s.TapUi("Boss Won Return Home Button"));
    GameData saved = s.SavedGame();
    ASSERT_TRUE(saved.playerAttributes && saved.playerAttributes->_bossesSlain);
    // The boss is recorded under the id given to Show, once, in the file and not only in memory.
    EXPECT_EQ(*saved.playerAttributes->_bossesSlain,
              std::vector<NullableString>{std::string("plains_thornback")});
    // The field counts choices made, not points: one choice adds 1, while the text speaks of 3
    // points.
    EXPECT_EQ(saved.playerAttributes->_attackUpgrades, 1);
    EXPECT_EQ(saved.playerAttributes->_blockUpgrades, 0);
    EXPECT_EQ(s.SavedInventorySize(), before + 1);
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);
}

TEST(BossWonDialog, ABossBeatenAgainGivesNoSecondChoice) {
    Plains s;
    // The same id as the one shown below, so the dialog takes this for a repeated win.
    s.save().playerAttributes->_bossesSlain->push_back(std::string("plains_thornback"));
    // Starts above 0, so that a lost or an added upgrade would both be noticed.
    s.save().playerAttributes->_blockUpgrades = 1;
    s.On<UIBossWon>("Boss Won Dialog").Show("plains_thornback");
    const std::string header = s.TextOf("Boss Won Header");
    ASSERT_TRUE(s.TapUi("Boss Won Proceed Button"));
    // A first win changes the header to "Choose..."; a repeated one has to leave it as it was.
    EXPECT_EQ(s.TextOf("Boss Won Header"), header);
    EXPECT_FALSE(s.Shown("Choose Attacks Button") || s.Shown("Choose Blocks Button"));
    // The way home is offered right after the first proceed, without the second stage of a first
    // win.
    ASSERT_TRUE(s.TapUi("Boss Won Return Home Button"));
    GameData saved = s.SavedGame();
    // Still one entry: a boss beaten twice is not listed twice.
    EXPECT_EQ(saved.playerAttributes->_bossesSlain->size(), 1u);
    EXPECT_EQ(saved.playerAttributes->_blockUpgrades, 1);
    EXPECT_EQ(saved.playerAttributes->_attackUpgrades, 0);
}

TEST(BossWonDialog, AnUpgradeCountAtItsLimitStaysThere) {
    // A save may hold the largest count there is; one more must not overflow it.
    for (const char* button : {"Choose Attacks Button", "Choose Blocks Button"}) {
        SCOPED_TRACE(button);
        Plains s;
        // Refers to the live save, so the checks below see the choice at once, without going
        // through the file.
        PlayerAttributes& attributes = *s.save().playerAttributes;
        // Both counts stand at 2147483647, so either button meets the limit and the other count
        // can be seen to stay put.
        attributes._attackUpgrades = attributes._blockUpgrades = INT32_MAX;
        s.On<UIBossWon>("Boss Won Dialog").Show("plains_thornback");
        ASSERT_TRUE(s.TapUi("Boss Won Proceed Button"));
        ASSERT_TRUE(s.TapUi(button));
        EXPECT_EQ(attributes._attackUpgrades, INT32_MAX);
        EXPECT_EQ(attributes._blockUpgrades, INT32_MAX);
        // The win is recorded even when the count cannot rise, and this before the player goes
        // home.
        EXPECT_TRUE(attributes.IsBossSlainBefore("plains_thornback"));
    }
}

TEST(BattleLostDialog, TheBagIsLostInTheSaveFileThenHomeOrThePrologueAgain) {
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished);
        Plains s(finished);
        const std::size_t before = s.LiveInventorySize();
        s.run().lootBag = {s.NewItem("claw_basic"), s.NewItem("leg_basic"),
                           s.NewItem("head_basic")};
        s.On<UIBattleLost>("Battle Lost Dialog").Show();
        EXPECT_EQ(s.TextOf("Battle Lost Sub Summary"), "You have lost 3 items.");
        EXPECT_TRUE(s.Shown("Level Outro Curtain"));
        // Show itself empties the bag and writes the file; no button is needed, so leaving the
        // game at this point does not bring the loot back.
        EXPECT_TRUE(s.run().lootBag.empty());
        // The file is written, but the three items are not in it: the inventory has the size it
        // had before.
        EXPECT_EQ(s.SavedInventorySize(), before);
        ASSERT_TRUE(s.TapUi("Battle Lost Proceed Button"));
        s.h.Step();
        if (finished) {
            EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);
        } else {
            // Without a finished prologue there is no home to go to yet, so the prologue starts
            // over from room 0.
            EXPECT_EQ(s.run().activeCampaign->CampaignName(), "Prologue");
            EXPECT_EQ(s.run().roomIndex, 0);
            EXPECT_EQ(s.engine().activeSceneIndex(), s.run().activeCampaign->campaignSceneIndex);
        }
    }
}

// Each choice that saves writes the file once; on a full disk the player is told (also after
// the load of the home scene that follows), the loot is kept in memory, and the bonfire does
// not say it was saved.
TEST(RoomDialogs, EachChoiceThatSavesIsOneWriteAndAFailedOneIsTold) {
    const struct {
        const char* name;
        bool prologue;
        // Whether the two items of the bag join the inventory; false only where the loot is lost.
        bool banksTheLoot;
        // Plays the dialog up to its save. An ASSERT in here leaves only this function, so the
        // checks after the call still run and may fail as well.
        std::function<void(Plains&)> choose;
        const char* failedSummary; // the bonfire's summary when nothing was saved, or null
    } cases[] = {
        {"secure", false, true,
         [](Plains& s) {
             s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
             ASSERT_TRUE(s.TapUi("Secure Button"));
         },
         "Wise choice. \n Your 2 items are kept, but not saved yet."},
        {"return home", false, true,
         [](Plains& s) {
             s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
             ASSERT_TRUE(s.TapUi("Bonfire Return Button"));
             // Going home takes two taps and a scene load, yet still has to come to one write.
             ASSERT_TRUE(s.TapUi("Go Home Button"));
         },
         nullptr},
        {"enter the realm", true, true,
         [](Plains& s) {
             s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, true);
             ASSERT_TRUE(s.TapUi("Enter The Realm Button"));
             // Past the moment between 0.9 and 1.1 seconds at which the curtain lets the save
             // happen.
             s.h.StepSeconds(1.1);
         },
         nullptr},
        {"boss won", false, true,
         [](Plains& s) {
             s.On<UIBossWon>("Boss Won Dialog").Show("plains_thornback");
             ASSERT_TRUE(s.TapUi("Boss Won Proceed Button"));
             ASSERT_TRUE(s.TapUi("Choose Blocks Button"));
             ASSERT_TRUE(s.TapUi("Boss Won Stage 2 Button"));
             ASSERT_TRUE(s.TapUi("Boss Won Return Home Button"));
         },
         nullptr},
        {"battle lost", false, false,
         [](Plains& s) { s.On<UIBattleLost>("Battle Lost Dialog").Show(); }, nullptr},
    };
    for (const auto& c : cases) {
        for (bool diskFull : {false, true}) {
            SCOPED_TRACE(c.name + std::string(diskFull ? ", disk full" : ""));
            // The constructor asks whether the prologue is finished, the case whether this is the
            // prologue, hence the negation.
            Plains s(!c.prologue);
            s.run().lootBag = {s.NewItem("claw_basic"), s.NewItem("tail_basic")};
            // Measured before the choice. The expected size does not depend on the disk: banked
            // items have to be in memory even if the write fails.
            const std::size_t kept = s.LiveInventorySize() + (c.banksTheLoot ? 2 : 0);
            // Created after the world is set up and before the choice, so the count covers the
            // choice and what follows it.
            StoreFaults faults;
            if (diskFull) {
                // The failure hits paths that contain ".tmp-", so the write breaks off before a
                // save file appears under its real name.
                faults.Fail(".tmp-", ENOSPC);
                // Announced before the choice, as the error is logged while the choice is being
                // carried out.
                s.h.ExpectLoggedError("the game was not saved");
            }
            c.choose(s);
            s.h.Step(3); // past a load of the home scene
            SaveNotice& notice = *s.root().PersistentData->saveNotice;
            // One write in both runs: a failed save is not tried again, and the load of the home
            // scene adds none.
            EXPECT_EQ(faults.writes(), 1);
            // The notice shows exactly when the write failed; a normal save passes without a word.
            EXPECT_EQ(notice.Shown(), diskFull);
            EXPECT_EQ(s.LiveInventorySize(), kept);
            if (diskFull) {
                EXPECT_EQ(notice.messageText->text, "Not saved: the disk is full");
                EXPECT_FALSE(s.SaveWritten());
                if (c.failedSummary) {
                    EXPECT_EQ(s.TextOf("Bonfire Summary"), c.failedSummary);
                }
            }
        }
    }
}

} // namespace
