// The builder's first-visit tutorial: its steps in order, their texts, the highlight cube,
// and the mark that the same save writes.
#include "game/builder/BuilderGame.h"

#include "builder/BuilderTutorial.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"

#include <fstream>
#include <iterator>

namespace {

// Plays the builder's tutorial from the outside, with selections, taps and simulated time, and
// checks what the player would see after each. The fixture opens the builder with the tutorial not
// yet done, and its helpers read the instruction, the arrows, the cube and the mark in the save
// file. Completing a step hides its hints at once while the next ones come after a delay, so the
// cases step the clock before they look for them. The last case uses the plain fixture, whose
// tutorial is already done.
const char* const kStepOne = "Select a body block from your inventory";
const char* const kStepTwo = "Place it in the center";
const char* const kStepThree = "Rotate and zoom with your touch and place the second body part";
const char* const kStepFour = "Lastly you can hold down on body parts to remove them. \n\n Now "
                              "save your creature and return for an adventure!";

struct Tutorial : BuilderGame {
    Tutorial() : BuilderGame(false) { OpenBuilder(); }
    // Looked up on each call, so it follows the current builder after another OpenBuilder.
    BuilderTutorial& tutorial() { return *builder().builderTutorial; }
    // The instruction shown, or "" while it is hidden.
    std::string Instruction() {
        // The object's active flag decides, since a hidden text component can still hold a string.
        const engine::Text& t = *tutorial().instructionText;
        return t.gameObject().activeSelf() ? t.text : "";
    }
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    // False both for a cube not made yet and for a hidden one; a case that must tell them apart
    // compares HighlightCube() with nullptr.
    bool CubeShown() {
        return tutorial().HighlightCube() && tutorial().HighlightCube()->activeSelf();
    }
    // The selection comes first, because the tap places whatever is selected.
    void PlaceTorso() {
        Select("torso_basic");
        h.Tap(ScreenOf(creature().gameObject()));
    }
    // Needs a part already placed: at(0) throws on an empty creature. The tap aims at the torso's
    // first attachment point, not at the centre.
    void PlaceLegOnTorso() {
        Select("leg_basic");
        BodyPart& torso = *creature().bodyParts.at(0);
        h.Tap(ScreenOfCollider(torso.attachmentController->attachmentPoints[0]->gameObject()));
    }
    // Reads the file on disk rather than the live data, and uses the result unchecked, so call it
    // only after a save.
    bool MarkInFile() {
        std::ifstream f(data().SavePath(), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
        return PersistentData::ByteArrayToClass(bytes)->builderTutorialCompleted;
    }
};

TEST(BuilderTutorial, WalksThroughItsStepsInOrderAndIsMarkedByTheSave) {
    Tutorial t;
    BuilderTutorial& tut = t.tutorial();
    ASSERT_TRUE(tut.isTutorialActive);
    EXPECT_EQ(t.Instruction(), kStepOne);
    EXPECT_TRUE(t.Shown(tut.selectABodyBlockArrow));

    tut.CompleteStepThree(); // out of order: ignored
    tut.CompleteStepTwo();
    EXPECT_FALSE(tut.StepTwoCompleted());

    t.Select("leg_basic");
    EXPECT_TRUE(tut.StepOneCompleted());
    EXPECT_EQ(t.Instruction(), "");
    EXPECT_FALSE(t.Shown(tut.selectABodyBlockArrow));
    // Just past the 0.2 s after which the cube is made.
    t.h.StepSeconds(0.25);
    EXPECT_EQ(t.Instruction(), kStepTwo);
    EXPECT_TRUE(t.CubeShown());
    t.Select("torso_basic"); // a further selection changes nothing
    EXPECT_EQ(t.Instruction(), kStepTwo);

    // The torso was selected last, so it is what lands here, and PlaceLegOnTorso later finds it as
    // part 0.
    t.h.Tap(t.ScreenOf(t.creature().gameObject()));
    EXPECT_TRUE(tut.StepTwoCompleted());
    EXPECT_FALSE(t.CubeShown());
    t.h.StepSeconds(1.05);
    EXPECT_EQ(t.Instruction(), kStepThree);
    EXPECT_TRUE(t.CubeShown());
    EXPECT_TRUE(t.Shown(tut.selectABodyBlockArrow));

    // Saving now leaves the tutorial unfinished and its instruction up.
    t.TapUi("Save Button");
    EXPECT_FALSE(t.data().liveSaveData->builderTutorialCompleted);
    EXPECT_FALSE(t.MarkInFile());
    EXPECT_EQ(t.Instruction(), kStepThree);
    t.h.StepSeconds(1.1);

    t.PlaceLegOnTorso();
    EXPECT_TRUE(tut.StepThreeCompleted());
    EXPECT_FALSE(t.CubeShown());
    t.h.StepSeconds(1.05);
    EXPECT_EQ(t.Instruction(), kStepFour);
    EXPECT_TRUE(t.Shown(tut.saveArrow));
    EXPECT_TRUE(t.Shown(tut.returnArrow));

    t.TapUi("Save Button");
    EXPECT_TRUE(t.data().liveSaveData->builderTutorialCompleted);
    EXPECT_TRUE(t.MarkInFile()) << "written by the same save as the creature";
    EXPECT_EQ(t.Instruction(), "");
    EXPECT_TRUE(t.Shown(tut.saveArrow)) << "the arrows stay";

    // The next visit has no tutorial.
    t.OpenBuilder();
    // Asks the fixture again instead of using tut, which was taken from the first visit's builder.
    EXPECT_FALSE(t.tutorial().isTutorialActive);
    t.h.StepSeconds(0.5);
    EXPECT_EQ(t.Instruction(), "");
}

TEST(BuilderTutorial, RemovingAndPlacingAgainDoesNotGoBack) {
    Tutorial t;
    t.PlaceTorso();
    t.h.StepSeconds(1.05);
    ASSERT_TRUE(t.tutorial().StepTwoCompleted());
    BodyPart& torso = *t.creature().bodyParts[0];
    // The torso reference is used only to aim this hold, which removes the part it refers to.
    t.Hold(t.ScreenOfCollider(torso.attachmentController->attachmentPoints[4]->gameObject()), 1);
    ASSERT_TRUE(t.creature().bodyParts.empty());
    EXPECT_TRUE(t.tutorial().StepTwoCompleted());
    EXPECT_EQ(t.Instruction(), kStepThree);
    t.PlaceTorso();
    EXPECT_FALSE(t.tutorial().StepThreeCompleted()) << "a part at the centre is not the second";
}

TEST(BuilderTutorial, AFirstPartBeforeTheCubeExistsLeavesTheCubeForStepThree) {
    Tutorial t;
    t.PlaceTorso(); // selected and placed within the 0.2 s before the cube is made
    ASSERT_TRUE(t.tutorial().StepTwoCompleted());
    EXPECT_EQ(t.tutorial().HighlightCube(), nullptr);
    // The 0.2 s are now over, so the cube appears although step two is already complete; the text
    // for step three still has to wait.
    t.h.StepSeconds(0.3);
    EXPECT_TRUE(t.CubeShown()) << "made late, it stays up";
    EXPECT_EQ(t.Instruction(), "") << "no stale instruction to place at the centre";
    t.h.StepSeconds(1);
    EXPECT_EQ(t.Instruction(), kStepThree);
    t.PlaceLegOnTorso();
    EXPECT_FALSE(t.CubeShown());
}

TEST(BuilderTutorial, ADoneTutorialShowsNothingAndIsNotTold) {
    BuilderGame g; // tutorial done
    g.OpenBuilder();
    g.h.StepSeconds(0.5);
    BuilderTutorial& tut = *g.builder().builderTutorial;
    EXPECT_FALSE(tut.isTutorialActive);
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    // Longer than the waits after which the other cases see a cube or a new instruction, so a late
    // hint would show up here.
    g.h.StepSeconds(1.5);
    EXPECT_FALSE(tut.StepOneCompleted());
    EXPECT_FALSE(tut.instructionText->gameObject().activeSelf());
    EXPECT_EQ(tut.HighlightCube(), nullptr);
}

} // namespace
