/*
 * Checks the test harness itself, together with the debug log and the input queue it works with.
 * Taps are followed from an object's name through its screen position and a touch to a ray that
 * must hit the same object. Logged errors are compared with those a test announced, and mismatches
 * go to a replaceable reporter. The input tests queue several events before stepping, to show that
 * each press and each release gets a frame of its own.
 */
#include "engine/Harness.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/DebugLog.h"
#include "engine/Input.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Casts a ray from the main camera through every new touch, as the game's touch input does.
struct TouchProbe : Component {
    std::vector<std::string> hits;
    void OnUpdate() override {
        for (const Touch& t : engine().input().touches()) {
            // A touch stays in the list for more than one frame, so only its first phase is
            // counted; otherwise one tap could record several hits.
            if (t.phase != TouchPhase::Began)
                continue;
            // The result is dereferenced directly, so a main camera must exist before the first
            // touch arrives.
            const Ray ray = Camera::main(engine())->ScreenPointToRay(t.position);
            if (auto hit = engine().physics().Raycast(ray.origin, ray.direction, 100, ~0))
                hits.push_back(hit->gameObject->name);
        }
    }
};

TEST(Harness, TapsANamedObjectWhereTheCameraShowsIt) {
    Harness h;
    auto& e = h.engine();
    auto* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Ten units back from the crate's plane, which leaves the crate in front of the camera and
    // well within the ray length of 100.
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    auto* box = e.CreateObject("Crate");
    box->transform().localPosition = {2, 1, 0};
    box->AddComponent<BoxCollider>();
    auto* probe = e.CreateObject("probe")->AddComponent<TouchProbe>();
    EXPECT_TRUE(h.TapObject("Crate"));
    EXPECT_EQ(probe->hits, std::vector<std::string>{"Crate"});
    EXPECT_FALSE(h.TapObject("Nothing"));
    box->transform().localPosition = {0, 0, -20}; // behind the camera
    EXPECT_FALSE(h.ScreenPointOf("Crate"));
}

TEST(Harness, StepsFixedFramesAndKeepsTheLog) {
    Harness h;
    h.StepSeconds(1.0);
    EXPECT_EQ(h.engine().clock().frameCount, 60u);
    h.engine().log().Log("hello");
    EXPECT_EQ(h.log().back(), "hello");
}

// Swaps the reporter of the test program for one that collects, for as long as it lives.
struct CollectedProblems {
    std::vector<std::string> problems;
    // The lambda holds `this`, so the object must stay where it was made and outlive each Harness
    // that may report to it. `problems` is declared first so that it exists before the reporter is
    // installed.
    Harness::Reporter before =
        Harness::SetReporter([this](const std::string& p) { problems.push_back(p); });
    ~CollectedProblems() { Harness::SetReporter(before); }
};

TEST(Harness, AnErrorTheTestDidNotExpectOrOneItExpectedInVainIsReported) {
    // Declared outside the block because the harness settles its errors when it is destroyed at
    // the block's end.
    CollectedProblems seen;
    {
        Harness h;
        h.engine().log().Warning("Hover: a warning is no fault");
        h.engine().log().Error("Pooler: a second pool for template \"Card\"");
        h.engine().log().Error("PersistentData: the game was not saved: disk full");
        // An expectation matches on part of the message and may be given after the error was
        // logged.
        h.ExpectLoggedError("the game was not saved");
        h.ExpectLoggedError("no creature to rebuild");
        h.engine().log().SetCapacity(1);
        h.engine().log().Log("pushes the errors out of the ring, not out of the check");
    }
    EXPECT_EQ(seen.problems,
              (std::vector<std::string>{
                  "unexpected error in the log: Pooler: a second pool for template \"Card\"",
                  "an expected error was not logged: no creature to rebuild"}));
}

TEST(DebugLog, KeepsTheLatestLinesWithTheirLevels) {
    DebugLog log;
    log.SetCapacity(3);
    for (int i = 0; i < 5; ++i)
        log.Log("Test: line " + std::to_string(i));
    log.Warning("Test: careful");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Test: line 3", "Test: line 4", "Test: careful"}));
    // The count covers everything ever written, 5 + 1 = 6, although the capacity keeps only the
    // last three.
    EXPECT_EQ(log.writtenCount(), 6u);
    EXPECT_FALSE(log.Contains("line 2"));
    EXPECT_EQ(DebugLog::Format(log.entries().back()), "warning: Test: careful");
    EXPECT_EQ(DebugLog::Format({LogLevel::Error, "Test: broke"}), "error: Test: broke");
    EXPECT_EQ(DebugLog::Format(log.entries().front()), "Test: line 3");
}

} // namespace

namespace {

TEST(Input, ClicksQueuedTogetherArriveInOrderOneFrameEach) {
    Harness h;
    auto& in = h.engine().input();
    in.SetMousePosition({100, 100});
    in.SetMouseButton(0, true);
    in.SetMouseButton(0, false);
    // This move must wait behind the release queued before it, or the first click would be seen at
    // (900, 900).
    in.SetMousePosition({900, 900});
    in.SetMouseButton(0, true);
    in.SetMouseButton(0, false);
    std::vector<std::pair<Vec2, bool>> downs;
    for (int i = 0; i < 4; ++i) {
        h.Step();
        downs.push_back({in.mousePosition(), in.GetMouseButtonDown(0)});
    }
    using D = std::vector<std::pair<Vec2, bool>>;
    EXPECT_EQ(
        downs,
        (D{{{100, 100}, true}, {{100, 100}, false}, {{900, 900}, true}, {{900, 900}, false}}));
}

TEST(Input, AFingerPressedAndReleasedBeforeOneFrameBeginsAndEndsInTwo) {
    Harness h;
    auto& in = h.engine().input();
    in.PressFinger(3, {10, 20});
    in.ReleaseFinger(3);
    h.Step();
    // GetTouch takes a position in the list, not the finger's number: finger 3 is touch 0.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    h.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(in.touchCount(), 0);
}

} // namespace
