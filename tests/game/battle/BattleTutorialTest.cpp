// The first battle's three hints and the mark they leave in the save record.
#include "game/battle/BattleScene.h"

using namespace engine;

namespace {

// Plays short battles by taps and simulated time, and after each step compares which tutorial
// hints are active. The fixture builds the battle in code, with the tutorial either open or
// already completed, from block cards of amount 1 only. Hints() folds three active flags into one
// string, so a single comparison also catches a hint that should be hidden. The tests vary the
// order of cards and End Turn, then look at the stage flags and the save's mark.
struct TutorialScene : BattleScene {
    explicit TutorialScene(bool completed = false) : BattleScene(Setup::InCode, completed) {
        Fight(Times(8, Card<BlockSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 40, false);
    }
    BattleTutorial& tutorial() { return *e().Find("Battle")->GetComponent<BattleTutorial>(); }
    // Which hints show: card pointer, End Turn pointer, two-cards panel.
    std::string Hints() {
        BattleTutorial& t = tutorial();
        return std::string(t.selectACardPointer->activeSelf() ? "C" : "-") +
               (t.endTurnPointer->activeSelf() ? "E" : "-") +
               (t.twoCardsPerTurn->activeSelf() ? "2" : "-");
    }
    bool Marked() { return data().liveSaveData->battleTutorialCompleted; }
    void NextTurn() {
        TapEndTurn();
        h.StepSeconds(3.6);
        ShowHand();
    }
};

TEST(BattleTutorial, TheUsualCourseShowsEachHintInTurnAndMarksTheSave) {
    TutorialScene s;
    EXPECT_TRUE(s.tutorial().isTutorialActive);
    EXPECT_EQ(s.Hints(), "---");
    s.h.StepSeconds(1.0);
    EXPECT_EQ(s.Hints(), "C--") << "the card pointer 1 s after the start";
    s.ShowHand();
    s.TapCard(0);
    s.h.Step(); // the End Turn pointer shows a frame later
    EXPECT_EQ(s.Hints(), "-E-");
    s.TapEndTurn();
    EXPECT_EQ(s.Hints(), "---");
    // 1.9 s and then 0.2 s more put one check on each side of the 2 s delay, at 1.9 s and 2.1 s.
    s.h.StepSeconds(1.9);
    EXPECT_EQ(s.Hints(), "---");
    s.h.StepSeconds(0.2);
    EXPECT_EQ(s.Hints(), "--2") << "2 s after End Turn, in the enemy's turn";
    // 1.9 + 0.2 + 1.5 makes 3.6 s since End Turn, the same wait as NextTurn() uses before it shows
    // the hand.
    s.h.StepSeconds(1.5);
    s.ShowHand();
    s.TapCard(0);
    EXPECT_EQ(s.Hints(), "--2");
    EXPECT_FALSE(s.Marked());
    s.TapCard(1);
    EXPECT_EQ(s.Hints(), "---");
    EXPECT_TRUE(s.Marked());
    EXPECT_TRUE(s.tutorial().ThreeCompleted());
}

TEST(BattleTutorial, TwoCardsBeforeEndTurnCompleteOnlyStageOne) {
    TutorialScene s;
    s.ShowHand();
    s.TapCard(0);
    s.TapCard(1);
    EXPECT_EQ(s.Hints(), "-E-");
    EXPECT_FALSE(s.tutorial().ThreeCompleted());
    s.h.StepSeconds(1.0);
    EXPECT_EQ(s.Hints(), "-E-") << "the card pointer, not yet shown when a card was played, "
                                   "stays hidden";
    EXPECT_FALSE(s.Marked());
}

TEST(BattleTutorial, EndTurnFirstShowsThePanelThenTheFirstCardTheEndTurnPointer) {
    TutorialScene s;
    s.h.StepSeconds(1.0);
    s.TapEndTurn();
    s.h.StepSeconds(2.1);
    EXPECT_EQ(s.Hints(), "--2");
    s.h.StepSeconds(1.5);
    s.ShowHand();
    s.TapCard(0);
    s.h.Step();
    EXPECT_EQ(s.Hints(), "-E-");
    s.TapCard(1);
    EXPECT_EQ(s.Hints(), "---");
    EXPECT_TRUE(s.Marked());
}

TEST(BattleTutorial, ACompletedTutorialShowsNothing) {
    TutorialScene s(true);
    EXPECT_FALSE(s.tutorial().isTutorialActive);
    // Just past the 1 s after which an open tutorial shows its card pointer, so a pointer wrongly
    // started would be visible by now.
    s.h.StepSeconds(1.1);
    s.TapCard(0);
    s.TapCard(1);
    s.NextTurn();
    s.TapCard(0);
    s.TapCard(1);
    EXPECT_EQ(s.Hints(), "---");
    EXPECT_FALSE(s.tutorial().OneCompleted() || s.tutorial().TwoCompleted());
}

} // namespace
