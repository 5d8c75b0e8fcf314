/*
 * Checks on which frame things happen when an engine is stepped by hand: tween movement and
 * callbacks, resumed routines, scene changes and the game clock. Each test owns a Harness, sets up
 * objects through its engine, advances with Step or StepSeconds and then compares positions, frame
 * numbers or recorded marks. A step is a sixtieth of a second, so durations turn into exact frame
 * counts, such as 120 frames for a two-second wait. LoadScene takes effect only at the end of a
 * frame, so its outcome is read after a step, while LoadSceneNow can be checked straight away.
 */
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = static_cast<float>(Engine::kFixedFrame);

TEST(Tweens, MadeInOneFrameFirstMovesInTheNext) {
    Harness h;
    auto* o = h.engine().CreateObject("o");
    struct Mover : Component {
        // OnStart runs inside the first step, so the tween already exists before that frame ends.
        // The zero checked afterwards shows that a tween is not advanced in the frame that made
        // it.
        void OnStart() override { engine().tweens().Move(&gameObject(), {1, 0, 0}, 1.0f); }
    };
    o->AddComponent<Mover>();
    h.Step(); // frame 1: started, tween made
    EXPECT_EQ(o->transform().position().x, 0);
    h.Step(); // frame 2: first move
    EXPECT_GT(o->transform().position().x, 0);
    // This is longer than what remains of the one-second tween, so the object must rest on the end
    // value and not run past it.
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1);
}

TEST(Tweens, SequenceRunsItsCallbackOnTheFirstFrameAtOrAfterItsLength) {
    Harness h;
    auto& e = h.engine();
    auto* o = e.CreateObject("o");
    // No frame has run yet, so made is 0 and the callback is due in frame 18: 6 frames for the 0.1
    // s move and 12 for the 0.2 s interval.
    std::uint64_t made = e.clock().frameCount, calledAt = 0;
    e.tweens()
        .Sequence()
        .Append(e.tweens().MoveY(o, 2, 0.1f))
        .AppendInterval(0.2f)
        .AppendCallback([&] { calledAt = e.clock().frameCount; });
    // Runs far beyond frame 18 on purpose: a second call would overwrite calledAt and break the
    // equality below.
    h.Step(60);
    // 0.3 s at 60 frames a second is 18 frames of tween time after the frame it was made in.
    EXPECT_EQ(calledAt, made + 18);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2);
}

TEST(Tweens, CompletionCallbacksAndTargetsThatDie) {
    Harness h;
    auto& e = h.engine();
    auto* a = e.CreateObject("a");
    auto* b = e.CreateObject("b");
    int doneA = 0, doneB = 0;
    e.tweens().Scale(a, {2, 2, 2}, 0.5f).OnComplete([&] { ++doneA; });
    Tween tb = e.tweens().Rotate(b, Euler(0, 90, 0), 0.5f).OnComplete([&] { ++doneB; });
    // Five frames are about 0.083 s, so both half-second tweens are still under way when b is
    // destroyed.
    h.Step(5);
    e.Destroy(b);
    h.StepSeconds(1);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0) << "a tween whose target is destroyed dies without completing";
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(a->transform().localScale.y, 2);
}

TEST(Tweens, AComponentsSequenceDiesWithIt) {
    // The callback reaches its maker through `this`; after the maker is destroyed it must
    // never run (under ASan a call would read freed memory).
    struct Announcer : Component {
        // Filled in after AddComponent returns. That is early enough, because OnStart waits for
        // the next step and the callback reads the pointer only half a second later.
        int* calls = nullptr;
        void OnStart() override {
            engine().tweens().Sequence().AppendInterval(0.5f).AppendCallback([this] { ++*calls; });
        }
    };
    Harness h;
    auto& e = h.engine();
    int kept = 0, gone = 0;
    e.CreateObject("kept")->AddComponent<Announcer>()->calls = &kept;
    auto* doomed = e.CreateObject("doomed");
    doomed->AddComponent<Announcer>()->calls = &gone;
    // The sequences are made in OnStart, so the objects must have been stepped before one is
    // destroyed; otherwise there would be no sequence to die with it.
    h.Step(2);
    e.Destroy(doomed);
    h.StepSeconds(1);
    // The surviving object is the control: it proves that the time stepped was enough for the
    // callback to fire.
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(gone, 0);
}

TEST(Tweens, KillAllAndPauseAll) {
    Harness h;
    auto& e = h.engine();
    auto* o = e.CreateObject("o");
    e.tweens().Move(o, {0, 0, 10}, 1);
    h.Step(10);
    const float z = o->transform().position().z;
    // Pausing acts on the tweens that exist now and sets no lasting mode, which is why the tween
    // made for `later` moves while that of `o` stands still.
    e.tweens().PauseAll();
    auto* later = e.CreateObject("later");
    e.tweens().Move(later, {0, 0, 10}, 1); // made after the pause: plays
    h.Step(10);
    EXPECT_EQ(o->transform().position().z, z);
    EXPECT_GT(later->transform().position().z, 0);
    e.tweens().PlayAll();
    h.Step();
    EXPECT_GT(o->transform().position().z, z);
    bool completed = false;
    e.tweens().Move(o, {0, 0, 0}, 1).OnComplete([&] { completed = true; });
    // Killing ends tweens without completing them: the callback stays silent for the two seconds
    // that follow, and the count falls to zero with the earlier moves of both objects included.
    e.tweens().KillAll();
    h.StepSeconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST(Tweens, AHandleOfAFinishedTweenNeverReachesTheOneInItsPlace) {
    Harness h;
    auto& e = h.engine();
    auto* o = e.CreateObject("o");
    // The duration is shorter than one frame (about 0.0167 s), so three steps surely finish it and
    // free its place for the next tween.
    Tween old = e.tweens().MoveY(o, 1, 0.01f);
    h.Step(3);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = e.tweens().MoveY(o, 5, 1);
    // These calls go through the stale handle. If they reached `fresh`, Kill would stop it short
    // of 5, AppendInterval would keep it active past 1.1 s and OnComplete would set the flag.
    old.Kill();
    old.AppendInterval(10);
    bool oldCompletion = false;
    old.OnComplete([&] { oldCompletion = true; });
    h.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5);
    EXPECT_FALSE(fresh.IsActive()) << "finished in its own second, not held up or killed";
    EXPECT_FALSE(oldCompletion);
}

// Waits, resumed in the routine step of a frame.
struct Waiter : Component {
    std::vector<std::pair<std::string, std::uint64_t>> marks;
    Wait twoSeconds{2.0f};
    // StartRoutine runs the body at once up to the first co_await, so "begin" carries the number
    // of the frame already stepped.
    Routine Run() {
        marks.push_back({"begin", engine().clock().frameCount});
        co_await NextFrame();
        marks.push_back({"next", engine().clock().frameCount});
        co_await twoSeconds;
        marks.push_back({"scaled", engine().clock().frameCount});
        co_await twoSeconds; // a wait object made once serves again
        marks.push_back({"again", engine().clock().frameCount});
    }
    Routine Real() {
        co_await WaitReal{1.0f};
        marks.push_back({"real", engine().clock().frameCount});
    }
};

TEST(Routines, WaitsEndOnTheFirstFrameAfterTheirTime) {
    Harness h;
    auto* w = h.engine().CreateObject("w")->AddComponent<Waiter>();
    h.Step(); // frame 1
    w->StartRoutine(w->Run());
    h.StepSeconds(5);
    using M = std::vector<std::pair<std::string, std::uint64_t>>;
    // Two seconds are 120 frames, so the marks follow from 2 + 120 = 122 and 122 + 120 = 242. The
    // run ends at frame 301, well after the last one.
    EXPECT_EQ(w->marks, (M{{"begin", 1}, {"next", 2}, {"scaled", 122}, {"again", 242}}));
}

TEST(Routines, RealTimeWaitsIgnoreTheGameClock) {
    Harness h;
    auto& e = h.engine();
    auto* w = e.CreateObject("w")->AddComponent<Waiter>();
    e.clock().paused = true;
    w->StartRoutine(w->Real());
    h.Step(60);
    ASSERT_EQ(w->marks.size(), 1u);
    // Frames are still counted while the game clock is paused. The wait began before frame 1, so
    // one real second is up in frame 60.
    EXPECT_EQ(w->marks[0].second, 60u);
    EXPECT_EQ(e.clock().time, 0);
}

TEST(Routines, EndWithTheirOwner) {
    Harness h;
    auto& e = h.engine();
    auto* o = e.CreateObject("w");
    auto* w = o->AddComponent<Waiter>();
    // Run is already suspended at its first co_await when the object is destroyed, so a routine
    // that refers to the component is waiting at that moment.
    w->StartRoutine(w->Run());
    e.Destroy(o);
    h.StepSeconds(3); // would touch the destroyed component if it resumed
    SUCCEED();
}

// Scenes by build index.
struct Counter : Component {
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

TEST(Scenes, LoadAfterTheFrameKeepSurvivorsAndMakeFreshObjects) {
    Harness h;
    auto& e = h.engine();
    e.RegisterScene(0, [](Engine& en) {
        auto* keep = en.CreateObject("keeper");
        en.KeepAcrossSceneLoads(keep);
        en.CreateObject("local")->AddComponent<Counter>();
    });
    e.RegisterScene(1, [](Engine& en) { en.CreateObject("other"); });
    // The count is static and shared by all Counter components, so it is reset before the loads it
    // has to measure.
    Counter::created = 0;
    e.LoadSceneNow(0);
    Ref<GameObject> keeper = e.Find("keeper"), local = e.Find("local");
    // A local class cannot use the automatic variables of the function around it, so the flag is
    // static. Its value is set separately, since a static is initialised only once per process.
    static bool stillHere;
    stillHere = false;
    struct Loader : Component {
        void OnUpdate() override {
            engine().LoadScene(1);
            stillHere = engine().Find("local") != nullptr;
        }
    };
    local->AddComponent<Loader>();
    h.Step();
    EXPECT_TRUE(stillHere) << "the load waits for the end of the frame";
    EXPECT_EQ(e.activeSceneIndex(), 1);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_NE(e.Find("other"), nullptr);

    e.LoadSceneNow(0); // the same index again: fresh objects, one more keeper
    // One Counter from each load of scene 0: the second load runs the builder again and does not
    // bring back the old "local".
    EXPECT_EQ(Counter::created, 2);
    EXPECT_EQ(e.FindAllWithTag("").size(), 3u); // the old keeper, the new keeper, local
    // An index that was never registered is refused by the call itself, not at the end of the
    // frame.
    EXPECT_THROW(e.LoadScene(7), std::runtime_error);
}

TEST(Clock, TheApplicationInTheBackgroundStopsTheGameClockAndTellsEveryComponentOnce) {
    struct Listener : Component {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    Harness h;
    auto& e = h.engine();
    auto* a = e.CreateObject("a")->AddComponent<Listener>();
    auto* b = e.CreateObject("b")->AddComponent<Listener>();
    h.Step();
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(true); // said twice, heard once
    const double time = e.clock().time;
    h.StepSeconds(1);
    EXPECT_EQ(e.clock().time, time);
    e.SetApplicationPaused(false);
    h.StepSeconds(1);
    EXPECT_GT(e.clock().time, time);
    EXPECT_EQ(a->heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(b->heard, (std::vector<bool>{true, false}));
}

TEST(Clock, ScaledAndRealTime) {
    Harness h;
    auto& c = h.engine().clock();
    c.timeScale = 0.5f;
    h.Step(60);
    // 60 frames at half speed give 0.5 s of game time, while real time advances by the full
    // second.
    EXPECT_NEAR(c.time, 0.5, 1e-9);
    EXPECT_NEAR(c.realTime, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(c.deltaTime, kFrame * 0.5f);
}

} // namespace
