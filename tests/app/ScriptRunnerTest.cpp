// Scripts played against a small scene built in code: the gestures as the engine's input
// sees them frame by frame, how targets are found, and what a failing line reports.
#include "app/ScriptRunner.h"
#include "app/Script.h"
#include "app/ScriptStepper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the engine's input held in one frame.
struct Seen {
    // One entry for each finger the engine reports in this frame; empty when none is down.
    std::vector<Touch> touches;
    bool mouseDown = false;
    Vec2 mouse;
};

// Sits in the Start scene and copies the input state at each update, so a test can look back at
// frames after the script has ended. The Next scene has no recorder, so recording stops once the
// button has loaded it.
class InputRecorder : public Component {
  public:
    // Must be set right after the component is added, as Build does: OnUpdate uses it without a
    // check.
    std::vector<Seen>* frames = nullptr;
    void OnUpdate() override {
        const Input& in = engine().input();
        frames->push_back({in.touches(), in.GetMouseButton(0), in.mousePosition()});
    }
};

// Each test gets a fresh engine with the Start scene loaded. Play parses a text, runs it through
// the stepper and leaves the frames behind for the checks. Within one test the engine carries on
// from script to script, with its clock, log and current scene. The engine is declared before the
// stepper because the stepper is constructed with it.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    Engine e;
    HeadlessStepper stepper{e};
    std::vector<Seen> frames;
    int clicks = 0;

    ScriptRunnerTest() {
        // Both scenes have to be registered before the load. LoadSceneNow builds Start at once, so
        // the first script already finds its objects.
        e.RegisterScene(
            0, [this](Engine& en) { Build(en); }, "Start");
        e.RegisterScene(
            1, [](Engine& en) { en.CreateObject("Elsewhere"); }, "Next");
        e.LoadSceneNow(0);
    }

    void Build(Engine& en) {
        en.CreateObject("Recorder")->AddComponent<InputRecorder>()->frames = &frames;
        GameObject* canvas = en.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* play = en.CreateObject("Play Button", canvas);
        auto* rect = play->AddComponent<UiRect>();
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({100, -400}); // centred at (640, 560) on the 1080x1920 screen
        play->AddComponent<Image>();
        // A press both counts and loads scene 1, so a test can tell that the button was reached
        // and that the game reacted.
        play->AddComponent<Button>()->onClick.AddListener([this, &en] {
            ++clicks;
            en.LoadScene(1);
        });
        // The caption belongs to a child of the button, so finding the button by its text means
        // going from the label to its parent.
        GameObject* label = en.CreateObject("Label", play);
        label->AddComponent<UiRect>();
        label->AddComponent<Text>()->text = "Play";

        GameObject* deck = en.CreateObject("Deck");
        // Four cards share one name, and the second is then switched off. Three active ones
        // remain, and an index in a path counts only those: Deck/Card[2] exists and Deck/Card[3]
        // does not.
        for (int i = 0; i < 4; ++i)
            en.CreateObject("Card", deck)->tag = "card " + std::to_string(i);
        deck->transform().children()[1]->SetActive(false);
        en.CreateObject("Card"); // a root of the same name

        GameObject* camera = en.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        en.CreateObject("Crate")->transform().SetPosition({0, 0, 10}); // in the screen's centre
        en.CreateObject("Behind")->transform().SetPosition({0, 0, -10});
    }

    // Only the recorded frames are cleared, so indexes start at this script's first frame while
    // the engine's time runs on.
    ScriptOutcome Play(const std::string& text) {
        const Script script = Script::Parse("t.script", text);
        frames.clear();
        return ScriptRunner(script, stepper).Run();
    }
    void ExpectHeld(const std::string& text) {
        const ScriptOutcome o = Play(text);
        EXPECT_TRUE(o.held) << text << "\n" << o.message;
    }
    // The whole message is compared, not a part of it, so the wording and the line number are
    // fixed here.
    void ExpectFails(const std::string& text, const std::string& message) {
        const ScriptOutcome o = Play(text);
        EXPECT_FALSE(o.held) << text;
        EXPECT_EQ(o.message, message) << text;
    }
    // The phases of one finger over the recorded frames, "-" where it was not down.
    std::string Phases(int finger) const {
        std::string out;
        for (const Seen& s : frames) {
            char c = '-';
            // The letter is picked by the phase's number, so the string must follow the order of
            // the enum; reordering the phases would change what each expectation means.
            for (const Touch& t : s.touches)
                if (t.fingerId == finger)
                    c = "BMSEC"[static_cast<int>(t.phase)];
            out += c;
        }
        return out;
    }
};

TEST_F(ScriptRunnerTest, GesturesReachTheInputOnePhasePerFrame) {
    ExpectHeld("tap Crate");
    EXPECT_EQ(Phases(0), "BE");
    EXPECT_EQ(frames[0].touches[0].position, Vec2(540, 960));

    // Half a second at 60 frames a second gives 30 stationary frames, between one frame that
    // begins the touch and one that ends it.
    ExpectHeld("hold 100,200 0.5");
    EXPECT_EQ(Phases(0), "B" + std::string(30, 'S') + "E");
    EXPECT_EQ(frames.back().touches[0].position, Vec2(100, 200));

    // The Crate is seen at (540, 960), so 200 pixels to the left ends at x = 340. The finger
    // passes through moved frames instead of jumping there.
    ExpectHeld("swipe Crate left 200");
    EXPECT_EQ(Phases(0), "BMMMMMMMMMME");
    EXPECT_EQ(frames.back().touches[0].position, Vec2(340, 960));
    ExpectHeld("swipe Crate up"); // 300 pixels unless given
    EXPECT_EQ(frames.back().touches[0].position, Vec2(540, 1260));

    ExpectHeld("pinch out 200");
    EXPECT_EQ(Phases(0), "BMMMMMMMMMME");
    EXPECT_EQ(Phases(1), "BMMMMMMMMMME");
    // The distance between the fingers along x. Pinching out by 200 widens it from 100 to 300,
    // evenly about the middle: at the end the left finger is at 390, and 390 + 300 / 2 = 540.
    const auto gap = [](const Seen& s) {
        return s.touches[1].position.x - s.touches[0].position.x;
    };
    EXPECT_FLOAT_EQ(gap(frames.front()), 100);
    EXPECT_FLOAT_EQ(gap(frames.back()), 300);
    EXPECT_FLOAT_EQ(frames.back().touches[0].position.x + gap(frames.back()) / 2, 540);
    // The same pinch backwards, from 300 down to 100.
    ExpectHeld("pinch in 200");
    EXPECT_FLOAT_EQ(gap(frames.front()), 300);
    EXPECT_FLOAT_EQ(gap(frames.back()), 100);

    // A click drives the mouse instead of a finger: pressed in one frame, released in the next,
    // with no touch in either.
    ExpectHeld("click 10,20");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].mouseDown);
    EXPECT_FALSE(frames[1].mouseDown);
    EXPECT_EQ(frames[0].mouse, Vec2(10, 20));
    EXPECT_EQ(Phases(0), "--");
}

TEST_F(ScriptRunnerTest, AButtonIsFoundByItsCaptionAndTouchedAtItsCentre) {
    // The caption and the path lead to the same label. The lines form one script because each
    // relies on the one before: the tap loads Next, and only there is the button gone.
    ExpectHeld("expect text \"Play\" \"Play\"\n"
               "expect text Canvas/Play Button \"Play\"\n"
               "tap \"Play\"\n"
               "until scene Next within 0.1\n"
               "expect scene 1\n"
               "expect inactive \"Play\"");
    // One tap gives one press, and the touch lands on the button's centre.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frames.front().touches[0].position, Vec2(640, 560));
}

TEST_F(ScriptRunnerTest, PathsBareNamesAndCounts) {
    // A path counts the three active cards in the deck, the bare name adds the root card to make
    // 4, and a leading slash keeps only the root. A point counts as active when something lies
    // under it: the button is at 640,560 and nothing is at 5,5.
    ExpectHeld("expect count Deck/Card 3\n" // the inactive one does not count
               "expect count Card 4\n"
               "expect count /Card 1\n"
               "expect count Deck/Card[2] 1\n"
               "expect count Deck/Card[3] 0\n"
               "expect active Crate\n"
               "expect inactive Nobody\n"
               "expect active 640,560\n"
               "expect inactive 5,5");
    // A gesture needs exactly one target, so several matches are an error and none of them is
    // picked.
    ExpectFails("tap Card",
                "t.script:1: expected to tap Card, found 4 active objects Card (name one with "
                "a path and [k])");
    ExpectFails("expect active Deck/Card[5]",
                "t.script:1: expected Deck/Card[5] active, found no active object Deck/Card[5]");
    // One active match would be enough to fail an expectation of inactive; the message gives the
    // number.
    ExpectFails("expect inactive Deck/Card",
                "t.script:1: expected Deck/Card inactive, found 3 of them active");
    // A target must also have a place on the screen. Behind exists and is active but cannot be
    // touched, and x = 2000 lies beyond the width of 1080.
    ExpectFails("tap Behind", "t.script:1: expected to tap Behind, found Behind behind the camera");
    ExpectFails("tap 2000,10",
                "t.script:1: expected to tap 2000,10, found 2000,10 off the screen of 1080,1920 "
                "pixels");
    ExpectFails("expect text Crate \"Box\"",
                "t.script:1: expected Crate to read \"Box\", found Crate without a text label");
}

TEST_F(ScriptRunnerTest, UntilWaitsItsLimitThenFailsAndTheScriptStopsThere) {
    ExpectFails("expect scene Start\nuntil scene Next within 0.5\nexpect log \"never\"",
                "t.script:2: expected scene \"Next\" within 0.5 s, found scene 0 (Start)");
    // Expecting a scene took no time, so the clock shows just the 0.5 s of waiting.
    EXPECT_NEAR(e.clock().time, 0.5, 1e-9);
    ExpectFails("until active Elsewhere",
                "t.script:1: expected Elsewhere active within 30 s, found no active object "
                "Elsewhere");
    // The clock goes on from the script before: 0.5 s plus the default limit of 30 s.
    EXPECT_NEAR(e.clock().time, 30.5, 1e-9);
    ExpectHeld("until active Crate"); // holds at once: no frame is played
    EXPECT_TRUE(frames.empty());
}

TEST_F(ScriptRunnerTest, LogTraceAndScreenshots) {
    // Logged before the script starts and still found, so the search covers the engine's whole
    // log. It must stay the only entry, as the failure below counts 1 line.
    e.log().Log("ui: hello there");
    ExpectHeld("expect log \"hello\"");
    ExpectFails("expect log \"bye\"",
                "t.script:1: expected a log line with \"bye\", found none among 1 lines");

    // Without a hook a screenshot fails instead of passing with no picture taken.
    ExpectFails("screenshot shot.png", "t.script:1: expected a screenshot in shot.png, found no "
                                       "picture (screenshot needs the window)");
    std::vector<std::filesystem::path> shots;
    // With the hook set, the path arrives with its quotes removed and its space kept.
    stepper.screenshotHook = [&](const std::filesystem::path& p) { shots.push_back(p); };
    ExpectHeld("screenshot \"my shot.png\"");
    EXPECT_EQ(shots, std::vector<std::filesystem::path>{"my shot.png"});

    std::ostringstream trace;
    const Script script = Script::Parse("t.script", "wait 0.25\ntap \"Play\"\nwait 0.1");
    // Built by hand because Play offers no way to set the trace, which has to be in place before
    // Run.
    ScriptRunner runner(script, stepper);
    runner.trace = &trace;
    EXPECT_TRUE(runner.Run().held);
    // The tap is stamped 0.25 s, the end of the first wait. The last wait plays more frames after
    // the tap, in which the change to scene 1 can be traced.
    EXPECT_NE(trace.str().find("0.25 s  t.script:2: tap \"Play\"\n"), std::string::npos)
        << trace.str();
    EXPECT_NE(trace.str().find("scene 1 (Next)\n"), std::string::npos) << trace.str();
}

} // namespace
