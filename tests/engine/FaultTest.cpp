// A component that throws, from any phase of its life, costs only that call: the rest of the
// frame runs for everything else, and the log names who threw from where.
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Runs the same small scene once for each table row, with a component that throws in that row's
// phase and a witness created after it that records into a shared struct what it still got to do.
// Each run lasts ten frames, the tenth of which asks for another scene, so destruction is covered
// too. The row passes only if the witness missed nothing and the log holds exactly one error, the
// one the row names.
enum class Phase {
    Create,
    Start,
    Update,
    RoutineFirstStep,
    RoutineStep,
    TweenCallback,
    TweenCompletion,
    Click,
    Destroy
};

// The text "fault" is the tail of every expected message in the table.
void Fault() {
    throw std::runtime_error("fault");
}

// Throws once, from its phase.
struct Faulty : Component {
    explicit Faulty(Phase p) : phase(p) {}
    Phase phase;
    bool thrown = false;
    // The flag is set before the throw because the throw leaves the function. Without it, the
    // Update row would throw on each of its ten frames and break the count of one error.
    void ThrowIn(Phase p) {
        if (p == phase && !thrown) {
            thrown = true;
            Fault();
        }
    }
    // Code before the first co_await and code after it are resumed differently, so each side has
    // its own phase.
    Routine Fail() {
        ThrowIn(Phase::RoutineFirstStep);
        co_await NextFrame();
        ThrowIn(Phase::RoutineStep);
    }
    void OnCreate() override { ThrowIn(Phase::Create); }
    // The throw for Start comes last, so the routine and both tweens are already registered when
    // OnStart fails.
    void OnStart() override {
        StartRoutine(Fail());
        Tweens& tweens = engine().tweens();
        tweens.Sequence().AppendInterval(0.02f).AppendCallback(
            [this] { ThrowIn(Phase::TweenCallback); });
        tweens.MoveY(&gameObject(), 1, 0.02f).OnComplete([this] {
            ThrowIn(Phase::TweenCompletion);
        });
        ThrowIn(Phase::Start);
    }
    void OnUpdate() override { ThrowIn(Phase::Update); }
    void OnDestroy() override { ThrowIn(Phase::Destroy); }
};

// What the well-behaved rest of the scene got to do.
struct Seen {
    bool created = false, started = false, tweenDone = false, destroyed = false, clicked = false;
    int updates = 0, routineSteps = 0;
};

// Does a little of everything, after the faulty one in every list; asks for the next scene
// after ten updates.
struct Witness : Component {
    Witness(Seen* s, Ref<GameObject> d) : seen(s), doomed(d) {}
    // Not owned. OnDestroy still writes through it, so the struct must outlive the component.
    Seen* seen;
    Ref<GameObject> doomed;
    Routine Count() {
        for (;;) {
            ++seen->routineSteps;
            co_await NextFrame();
        }
    }
    void OnCreate() override { seen->created = true; }
    void OnStart() override {
        seen->started = true;
        StartRoutine(Count());
        // Captures the pointer by value rather than this, so the callback doesn't touch the
        // component.
        engine().tweens().MoveY(&gameObject(), 1, 0.02f).OnComplete([s = seen] {
            s->tweenDone = true;
        });
        engine().Destroy(doomed.get());
    }
    void OnUpdate() override {
        // Equality, not a minimum, makes the request go out once.
        if (++seen->updates == 10)
            engine().LoadScene(1);
    }
    void OnDestroy() override { seen->destroyed = true; }
};

struct Row {
    Phase phase;
    const char* error;
};

const Row kRows[] = {
    {Phase::Create, "Faulty on 'bad' threw from OnCreate: fault"},
    {Phase::Start, "Faulty on 'bad' threw from OnStart: fault"},
    {Phase::Update, "Faulty on 'bad' threw from OnUpdate: fault"},
    {Phase::RoutineFirstStep, "Faulty on 'bad' threw from a timed routine: fault"},
    {Phase::RoutineStep, "Faulty on 'bad' threw from a timed routine: fault"},
    {Phase::TweenCallback, "Faulty on 'bad' threw from a tween callback: fault"},
    {Phase::TweenCompletion, "Faulty on 'bad' threw from a tween's completion callback: fault"},
    {Phase::Click, "Button on 'OK' threw from onClick: fault"},
    {Phase::Destroy, "Faulty on 'bad' threw from OnDestroy: fault"},
};

TEST(Faults, AThrowFromAnyPhaseLeavesTheRestOfTheFrameRunning) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.error);
        Harness h;
        Engine& e = h.engine();
        e.RegisterScene(1, [](Engine& en) { en.CreateObject("next"); });
        h.ExpectLoggedError(row.error);

        // The faulty one first, so that in every phase the others come after it.
        e.CreateObject("bad")->AddComponent<Faulty>(row.phase);
        auto* canvas = e.CreateObject("Canvas")->AddComponent<Canvas>();
        GameObject* ok = e.CreateObject("OK", &canvas->gameObject());
        ok->AddComponent<UiRect>()->SetSizeDelta({200, 100});
        ok->AddComponent<Image>();
        Seen seen;
        auto* button = ok->AddComponent<Button>();
        // Faulty never throws for Click; this listener does. It is added before the recording one,
        // which must still run after the throw.
        button->onClick.AddListener([&] {
            if (row.phase == Phase::Click)
                Fault();
        });
        button->onClick.AddListener([&] { seen.clicked = true; });
        Ref<GameObject> doomed = e.CreateObject("doomed");
        e.CreateObject("good")->AddComponent<Witness>(&seen, doomed);

        h.Step();
        h.Click({540, 960}); // frames 2 and 3
        // One frame, two for the click and these seven make ten, matching the expected updates and
        // routine steps.
        h.Step(7);

        EXPECT_TRUE(seen.created && seen.started && seen.tweenDone && seen.destroyed &&
                    seen.clicked);
        EXPECT_EQ(seen.updates, 10);
        EXPECT_EQ(seen.routineSteps, 10);
        // The reference turns false once its object is destroyed, which shows the witness's
        // request was carried out.
        EXPECT_FALSE(doomed);
        EXPECT_EQ(e.activeSceneIndex(), 1);
        EXPECT_NE(e.Find("next"), nullptr);
        int errors = 0;
        for (const DebugLog::Line& line : e.log().entries())
            errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1) << testing::PrintToString(h.log());
    }
}

} // namespace
