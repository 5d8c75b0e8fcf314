// The builder's controls: saving with its lock, resetting, the cheat package, leaving without
// saving, and the editor's mouse path.
#include "game/builder/BuilderGame.h"
#include "game/creature/CreatureScene.h"
#include "game/support/StoreFaults.h"

#include "builder/PlatformRotator.h"
#include "core/SaveNotice.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/HeartController.h"
#include "engine/MeshShape.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "items/PlayerInventory.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace {

using engine::Vec2;
using engine::Vec3;

// The index counts the part's own points. On the torso, 0 is the right side, 3 the back and 4 the
// top.
engine::GameObject& PointObject(BodyPart& part, int k) {
    return part.attachmentController->attachmentPoints.at(k)->gameObject();
}

// The builder with a torso at the centre and a leg on its right, placed by touch.
struct SmallCreature : BuilderGame {
    // The torso must be placed first, since an empty creature takes nothing else; the leg then has
    // a point to hang on.
    explicit SmallCreature(bool tutorialDone = true) : BuilderGame(tutorialDone) {
        OpenBuilder();
        Select("torso_basic");
        h.Tap(ScreenOf(creature().gameObject()));
        Select("leg_basic");
        h.Tap(ScreenOfCollider(PointObject(torso(), 0)));
        h.StepSeconds(0.6);
        EXPECT_EQ(creature().bodyParts.size(), 2u);
    }
    // The torso is found by its place in the list, where it is first because it was placed first.
    // After a reset or its removal this no longer holds.
    BodyPart& torso() { return *creature().bodyParts.at(0); }
    bool SaveLockShown() { return builder().saveLockImage->gameObject().activeSelf(); }
    // The file is opened anew on each call, so the result is what is on disk at that moment. If
    // there is no file, the result is empty.
    std::vector<std::uint8_t> SavedBytes() {
        std::ifstream f(data().SavePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // The save file as written, read back.
    GameData SavedFile() { return PersistentData::ByteArrayToClass(SavedBytes()).value(); }
    SaveNotice& notice() { return *data().saveNotice; }
};

TEST(Saving, FacesThePlatformFrontAndHoldsWhatWasMoving) {
    SmallCreature g;
    g.TapUi("Rotate Slider"); // to 180 degrees over a second
    // Stop partway through the turn, so that the save comes while the platform is still moving.
    g.h.StepSeconds(0.3);
    engine::GameObject& platform = *g.builder().platform;
    // Without this check the test could pass with a platform that never turned at all.
    ASSERT_GT(engine::Angle(platform.transform().rotation(), engine::Identity()), 1);
    g.TapUi("Save Button");
    EXPECT_TRUE(g.SaveLockShown());
    // Two seconds are more than the turn had left. Had it gone on, the platform would now stand at
    // 180 degrees instead of 0.
    g.h.StepSeconds(2);
    EXPECT_LT(engine::Angle(platform.transform().rotation(), engine::Identity()), 1e-3)
        << "the slider's turn stays held";
    EXPECT_FALSE(g.SaveLockShown());

    // A turn begun after the save plays.
    platform.GetComponent<PlatformRotator>()->SliderOnValChanged(90);
    g.h.StepSeconds(1.1);
    EXPECT_LT(engine::Angle(platform.transform().rotation(), engine::Euler(0, 90, 0)), 1e-2);

    GameData saved = g.SavedFile();
    EXPECT_EQ(saved.serializedCreature->bodyParts->size(), 2u);
    // The maximum is the average over the parts: the torso's 48 and the leg's 36 give 84 / 2 = 42.
    EXPECT_EQ(saved.playerAttributes->_maxHp, (48 + 36) / 2);
    EXPECT_EQ(saved.serializedInventory->_serializedItems->size(), 5u);
}

TEST(Saving, AnEmptyCreatureKeepsTheStoredMaximumHp) {
    BuilderGame g;
    // An empty creature has no parts to average, so the stored value has to survive the save. An
    // unusual number shows that it was neither reset nor worked out again.
    g.data().liveSaveData->playerAttributes->_maxHp = 123;
    g.OpenBuilder();
    g.TapUi("Save Button");
    EXPECT_EQ(g.data().liveSaveData->playerAttributes->_maxHp, 123);
    std::ifstream f(g.data().SavePath(), std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    // The value is checked in memory and in the file, as the two could differ.
    EXPECT_EQ(PersistentData::ByteArrayToClass(bytes)->playerAttributes->_maxHp, 123);
}

TEST(Saving, OneSaveIsOneWriteHoldingTheCreatureAndTheInventory) {
    SmallCreature g;
    // The write counter is set up only now, with the creature already built, right before the save
    // it is meant to watch.
    StoreFaults faults;
    g.TapUi("Save Button");
    // Two writes would leave a moment in which the file holds the new inventory, without the
    // placed parts, beside the old creature.
    EXPECT_EQ(faults.writes(), 1);
    GameData saved = g.SavedFile();
    EXPECT_EQ(saved.serializedCreature->bodyParts->size(), 2u);
    EXPECT_EQ(saved.serializedInventory->_serializedItems->size(), 5u);
}

TEST(Saving, AFailedWriteTellsWhyFreesTheLockAndKeepsTheProgressForTheNextSave) {
    // Each system error is paired with the text the player sees. A read-only file system and a
    // refused permission share one message.
    const struct {
        int error;
        const char* message;
    } cases[] = {
        {ENOSPC, "Not saved: the disk is full"},
        {EROFS, "Not saved: the data folder is read-only"},
        {EACCES, "Not saved: the data folder is read-only"},
        {EFBIG, "Not saved: the file size limit is reached"},
        {EIO, "Not saved: the disk cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SmallCreature g;
        // A first save that works puts a file on disk, so the failed one has something it could
        // damage.
        g.TapUi("Save Button");
        g.h.StepSeconds(1.1);
        const std::vector<std::uint8_t> before = g.SavedBytes();
        g.Select("head_basic");
        // This third part is the progress at stake: it is on the creature but not yet in the file.
        g.h.Tap(g.ScreenOfCollider(PointObject(g.torso(), 4)));
        ASSERT_EQ(g.creature().bodyParts.size(), 3u);
        g.TapUi("Rotate Slider"); // a turn under way when the save comes
        g.h.StepSeconds(0.3);

        StoreFaults faults;
        // The fault strikes at the temporary file, so the write fails before the real save file is
        // replaced.
        faults.Fail(".tmp-", c.error);
        // The error is announced before the tap, since the save logs it at once.
        g.h.ExpectLoggedError("the game was not saved");
        g.TapUi("Save Button");
        // No extra wait comes before this check: a failed save must not keep the lock for the time
        // a good one does.
        EXPECT_FALSE(g.SaveLockShown()) << "the player can try again at once";
        ASSERT_TRUE(g.notice().Shown());
        EXPECT_EQ(g.notice().messageText->text, c.message);
        // The file still holds the two-part creature byte for byte, while the record in memory has
        // already moved on to three parts.
        EXPECT_EQ(g.SavedBytes(), before);
        EXPECT_EQ(g.data().liveSaveData->serializedCreature->bodyParts->size(), 3u)
            << "the progress stays in memory";
        g.h.StepSeconds(2);
        EXPECT_LT(engine::Angle(g.builder().platform->transform().rotation(), engine::Identity()),
                  1e-3)
            << "the paused turn stays paused";
        // Together with the two seconds above, 4.1 seconds have now passed since the failure.
        g.h.StepSeconds(2.1);
        EXPECT_FALSE(g.notice().Shown()) << "gone after a few seconds";

        // Placing works again, and the next save that works writes everything.
        g.Select("claw_basic");
        g.h.Tap(g.ScreenOfCollider(PointObject(g.torso(), 3)));
        ASSERT_EQ(g.creature().bodyParts.size(), 4u);
        // An error of 0 takes the fault away, so the next save can go through.
        faults.Fail("", 0);
        g.TapUi("Save Button");
        // The three parts from the failed save and the claw added since make four.
        EXPECT_EQ(g.SavedFile().serializedCreature->bodyParts->size(), 4u);
        EXPECT_FALSE(g.notice().Shown());
    }
}

TEST(Saving, ACreatureThatCannotBeRecordedWritesNothingAndPutsTheRecordBack) {
    SmallCreature g;
    // Placing parts changes only the builder's snapshot. The live record still holds all the items
    // until a save, so the two placed ones are counted in.
    const std::size_t items = g.SnapshotIds().size() + 2; // with the torso and the leg
    // A save that got far enough to work out the maximum would replace this number, so finding 77
    // afterwards shows that the record was put back.
    g.data().liveSaveData->playerAttributes->_maxHp = 77;
    // With its item gone the torso cannot be written down, and the save has to fail while
    // recording, before it reaches the disk.
    g.torso().SetItem(nullptr); // a part the record cannot name
    StoreFaults faults;
    g.h.ExpectLoggedError("Builder: the creature was not saved");
    g.TapUi("Save Button");
    EXPECT_EQ(faults.writes(), 0);
    EXPECT_FALSE(g.SaveLockShown());
    EXPECT_EQ(g.notice().messageText->text, "Not saved: the creature could not be recorded");
    // There was no earlier save in this test, so even an empty or partial file would be wrong.
    EXPECT_FALSE(std::filesystem::exists(g.data().SavePath()));
    // The live record is as it was, with the placed items still in the inventory.
    EXPECT_EQ(g.data().liveSaveData->playerAttributes->_maxHp, 77);
    // This snapshot is built from the live record and not from the builder's copy, so it shows
    // what a later save or visit would start from.
    EXPECT_EQ(GameManager::Instance->InventorySerializer->GetInventorySnapshot()->Items().size(),
              items);
    EXPECT_TRUE(g.data().liveSaveData->serializedCreature->bodyParts->empty());
}

TEST(Saving, LeavingWithoutSavingDropsEveryChange) {
    SmallCreature g;
    g.TapUi("Save Button");
    g.h.StepSeconds(1.1);
    // The list is noted after the save and before the claw is placed, so it still has the claw in
    // it.
    const auto saved = g.SnapshotIds();
    g.Select("claw_basic");
    g.h.Tap(g.ScreenOfCollider(PointObject(g.torso(), 3)));
    ASSERT_EQ(g.creature().bodyParts.size(), 3u);
    g.TapUi("Back Button");
    // The scene change needs frames to take effect.
    g.h.Step(2);
    ASSERT_EQ(g.engine().activeSceneIndex(), BuilderGame::kWorldMap);
    g.OpenBuilder();
    // The creature is built again from the last save: torso and leg are there, and the torso's
    // point 3, where the claw hung, is free.
    EXPECT_EQ(Describe(g.creature()),
              "heart<0 | 0 torso_basic@1 on heart [1 - - - - -] | 1 leg_basic@1 on 0.0 [-]");
    EXPECT_EQ(g.SnapshotIds(), saved);
}

TEST(Saving, ResetGivesEveryPartBackInListOrder) {
    SmallCreature g;
    g.Select("head_basic");
    g.h.Tap(g.ScreenOfCollider(PointObject(g.torso(), 4)));
    ASSERT_EQ(g.creature().bodyParts.size(), 3u);
    const auto before = g.SnapshotIds();
    g.TapUi("Reset Button");
    const auto after = g.SnapshotIds();
    ASSERT_EQ(after.size(), before.size() + 3);
    // The items are appended in the order the parts were placed, not sorted by kind or by how they
    // hang together.
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"torso_basic", "leg_basic", "head_basic"}));
    EXPECT_EQ(Describe(g.creature()), "heart<-");
    EXPECT_TRUE(g.creature().heartController->heartMesh->enabled);
    EXPECT_TRUE(g.engine().Find("Rings"));
    // One torso stayed in the inventory all along, and the one from the creature joins its stack.
    EXPECT_EQ(g.EntryOf("torso_basic")->StackCount(), 2) << "the panel shows them again";
    // The next part again goes to the centre.
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_EQ(g.creature().bodyParts.size(), 1u);
}

TEST(Saving, TheCheatPackageComesInAtTheNextRefresh) {
    BuilderGame g;
    g.OpenBuilder();
    auto& catalogue = *GameManager::Instance->ItemQueryEngine;
    // The package names blueprints, and both kinds are already in the inventory, so their arrival
    // shows as a larger stack and not as a new entry.
    g.builder().cheatPackage = {catalogue.GetItemById("head_basic"),
                                catalogue.GetItemById("tail_basic")};
    const std::size_t before = g.SnapshotIds().size();
    g.builder().Cheat();
    EXPECT_EQ(g.SnapshotIds().size(), before + 2);
    // The item is in the snapshot, but the panel keeps its old count because Cheat does not
    // refresh it.
    EXPECT_EQ(g.EntryOf("head_basic")->StackCount(), 1) << "not shown before a refresh";
    g.Select("torso_basic");
    // Placing any part refreshes the panel, and the head from the package now joins the one
    // already there.
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_EQ(g.EntryOf("head_basic")->StackCount(), 2);
}

TEST(Saving, TheEditorsMouseRemovesOnReleaseAndPlacesOnAnyShortClick) {
    BuilderGame g;
    // The flag is set before the builder opens, so the scene starts with the mouse as its input.
    g.engine().runsInEditor = true;
    g.OpenBuilder();
    g.h.Click(g.EntryOf("torso_basic")
                  ->gameObject()
                  .GetComponent<engine::UiRect>()
                  ->ScreenRect()
                  .center());
    ASSERT_TRUE(g.builder().selectedItem) << "the panel takes clicks";
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_TRUE(g.creature().bodyParts.empty()) << "touches are not read in the editor";
    // The same spot that ignored the touch takes a mouse click, so the touch failed because of the
    // input path and not because of where it landed.
    g.h.Click(g.ScreenOf(g.creature().gameObject()));
    ASSERT_EQ(g.creature().bodyParts.size(), 1u);
    BodyPart& torso = *g.creature().bodyParts[0];
    g.h.StepSeconds(0.6);

    // Pressed beside the creature, released over a point: places.
    g.Select("leg_basic");
    auto& in = g.engine().input();
    // The press begins away from the creature. A touch that starts like this places nothing, but
    // the mouse path looks only at where the button is released.
    in.SetMousePosition(Vec2(100, 1100));
    in.SetMouseButton(0, true);
    g.h.Step();
    // The move and the release fall in the same frame, so the new position has to be used for the
    // release.
    in.SetMousePosition(g.ScreenOfCollider(PointObject(torso, 0)));
    in.SetMouseButton(0, false);
    g.h.Step(2);
    ASSERT_EQ(g.creature().bodyParts.size(), 2u);
    g.h.StepSeconds(0.6);

    // Held long on the leg: nothing while held, removed on release.
    BodyPart& leg = *g.creature().bodyParts[1];
    in.SetMousePosition(g.ScreenOfCollider(PointObject(leg, 0)));
    in.SetMouseButton(0, true);
    // A full second is long enough to count as a hold, yet the part count must not change until
    // the button goes up.
    g.h.StepSeconds(1);
    EXPECT_EQ(g.creature().bodyParts.size(), 2u);
    in.SetMouseButton(0, false);
    g.h.Step();
    // Only the leg is gone. The torso it hung on stays, since removal goes from a Body to the
    // parts on it and not the other way.
    EXPECT_EQ(g.creature().bodyParts.size(), 1u);
}

} // namespace
