// Gestures from touches at screen positions, through the engine's input and user interface.
#include "builder/InputManager.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// An InputManager with every event written down, and a button at the bottom-left corner.
struct Gestures {
    engine::Harness h;
    InputManager* input = nullptr;
    std::vector<std::string> events;
    std::vector<float> amounts; // distance, held time or pinch change, per event
    std::vector<Vec2> directions;
    int clicks = 0;

    explicit Gestures(float threshold = 5) {
        auto& e = h.engine();
        input = e.CreateObject("Input")->AddComponent<InputManager>();
        input->swipeThreshold = threshold;
        input->OnTouchPhaseBegan.AddListener([this](const engine::Touch&) { Add("began", 0); });
        input->OnTouchPhaseEnded.AddListener([this](const engine::Touch&) { Add("ended", 0); });
        input->OnTouchPhaseMoved.AddListener([this](float d, Vec2 dir) {
            Add("moved", d);
            directions.push_back(dir);
        });
        input->OnTouchPhaseStationary.AddListener(
            [this](const engine::Touch&, float held) { Add("still", held); });
        input->OnPinchIn.AddListener([this](float c) { Add("pinch in", c); });
        input->OnPinchOut.AddListener([this](float c) { Add("pinch out", c); });
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* button = e.CreateObject("Button", canvas);
        auto* rect = button->AddComponent<engine::UiRect>();
        rect->SetAnchors(Vec2(0, 0), Vec2(0, 0));
        rect->SetPivot(Vec2(0, 0));
        rect->SetSizeDelta(Vec2(200, 200));
        rect->SetAnchoredPosition(Vec2(0, 0));
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    }
    void Add(const char* what, float amount) {
        events.push_back(what);
        amounts.push_back(amount);
    }
    engine::Input& in() { return h.engine().input(); }
};

const Vec2 kScene(540, 1000); // over the scene, away from the button
const Vec2 kButton(100, 100);

TEST(InputManager, SwipeDirectionFromWhereTheTouchBegan) {
    struct Case {
        Vec2 move;
        float threshold;
        Vec2 direction;
    } cases[] = {
        {{10, 1}, 5, {1, 0}},     // right, distance sqrt(101)
        {{10, 1}, 20, {0, 0}},    // below the threshold: a move without a swipe
        {{5, 0}, 5, {0, 0}},      // the threshold itself is not past it
        {{30, 30}, 5, {1, 0}},    // exactly 45 degrees
        {{-30, 30}, 5, {0, 1}},   // exactly 135
        {{-30, -30}, 5, {-1, 0}}, // exactly -135
        {{30, -30}, 5, {0, 0}},   // exactly -45: no direction
        {{-40, 0}, 5, {-1, 0}},   // 180
        {{2, -40}, 5, {0, -1}},   {{-1, 40}, 5, {0, 1}},
    };
    for (const Case& c : cases) {
        Gestures g(c.threshold);
        g.in().PressFinger(0, kScene);
        g.h.Step();
        g.in().MoveFinger(0, kScene + c.move);
        g.h.Step();
        ASSERT_EQ(g.events, (std::vector<std::string>{"began", "moved"}));
        EXPECT_EQ(g.directions[0], c.direction) << c.move.x << "," << c.move.y;
        EXPECT_FLOAT_EQ(g.amounts[1], std::hypot(c.move.x, c.move.y));
    }
}

TEST(InputManager, DistanceAndDirectionStayMeasuredFromTheStart) {
    Gestures g;
    g.in().PressFinger(0, kScene);
    g.h.Step();
    g.in().MoveFinger(0, kScene + Vec2(-40, 0));
    g.h.Step();
    g.in().MoveFinger(0, kScene + Vec2(-30, 0)); // turning back, still left of the start
    g.h.Step();
    EXPECT_FLOAT_EQ(g.amounts.back(), 30);
    EXPECT_EQ(g.directions.back(), Vec2(-1, 0));
}

TEST(InputManager, NothingReachesTheSceneThroughTheUserInterface) {
    Gestures g;
    g.h.Tap(kButton);
    EXPECT_TRUE(g.events.empty());
    EXPECT_EQ(g.clicks, 1) << "the button itself still hears the tap";

    // A touch that began on the button and slides onto the scene arrives without a Began.
    g.in().PressFinger(0, kButton);
    g.h.Step();
    g.in().MoveFinger(0, kScene);
    g.h.Step();
    g.h.Step();
    g.in().ReleaseFinger(0);
    g.h.Step();
    EXPECT_EQ(g.events, (std::vector<std::string>{"moved", "still", "ended"}));
}

TEST(InputManager, HeldTimeCountsEveryStillFrameSinceTheTouchBegan) {
    Gestures g;
    g.in().PressFinger(0, kScene);
    g.h.StepSeconds(0.3);
    g.in().MoveFinger(0, kScene + Vec2(2, 0));
    g.h.Step();
    g.h.StepSeconds(0.3);
    ASSERT_EQ(g.events.back(), "still");
    // Two runs of 0.3 s, the first frame of the first one being Began.
    EXPECT_NEAR(g.amounts.back(), 0.6 - engine::Engine::kFixedFrame, 1e-4);
    g.in().ReleaseFinger(0);
    g.h.Step();
    g.in().PressFinger(0, kScene);
    g.h.Step(2);
    EXPECT_NEAR(g.amounts.back(), engine::Engine::kFixedFrame, 1e-6) << "a new touch starts at 0";
}

TEST(InputManager, HeldTimeIsRealTime) {
    Gestures g;
    g.h.engine().clock().timeScale = 0.5f;
    g.in().PressFinger(0, kScene);
    g.h.Step(11);
    EXPECT_NEAR(g.amounts.back(), 10 * engine::Engine::kFixedFrame, 1e-5);
}

TEST(InputManager, TwoFingersPinchAndRaiseNoSingleTouchEvents) {
    Gestures g;
    g.in().PressFinger(0, Vec2(400, 1000));
    g.h.Step();
    g.events.clear();
    g.amounts.clear();
    g.in().PressFinger(1, Vec2(600, 1000));
    g.h.Step(); // stores the pair
    g.in().MoveFinger(1, Vec2(650, 1000));
    g.h.Step();
    g.in().MoveFinger(0, Vec2(350, 1000));
    g.in().MoveFinger(1, Vec2(600, 1000)); // one moves out, the other in: distance stays 250
    g.h.Step();
    g.in().MoveFinger(1, Vec2(560, 1000));
    g.in().PressFinger(2, Vec2(100, 1500)); // a third finger is not measured
    g.h.Step();
    g.h.Step(); // nobody moved
    EXPECT_EQ(g.events, (std::vector<std::string>{"pinch out", "pinch in", "pinch in"}));
    EXPECT_FLOAT_EQ(g.amounts[0], 50);
    EXPECT_FLOAT_EQ(g.amounts[1], 0);
    EXPECT_FLOAT_EQ(g.amounts[2], -40);
}

TEST(InputManager, AMovingPairWithNoStoredPairIsOnlyStored) {
    Gestures g;
    // The second finger begins while the first is on the button: that frame is swallowed.
    g.in().PressFinger(0, kButton);
    g.h.Step();
    g.in().PressFinger(1, Vec2(700, 1000));
    g.h.Step();
    g.in().MoveFinger(0, Vec2(500, 1000));
    g.h.Step(); // first frame over the scene: nothing to compare with
    EXPECT_TRUE(g.events.empty());
    g.in().MoveFinger(1, Vec2(720, 1000));
    g.h.Step();
    EXPECT_EQ(g.events, (std::vector<std::string>{"pinch out"}));
    EXPECT_FLOAT_EQ(g.amounts[0], 20);
}

} // namespace
