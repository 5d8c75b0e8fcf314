/*
 * Steps a simulated engine through fixed amounts of time and compares the transforms of moving
 * scenery with positions and rotations worked out by hand. Each test builds its own Harness, adds
 * a component and sets its fields before the first step, because the component starts in that
 * first frame. The expected values follow from speed times time or from the hover limits, with
 * small tolerances for what adds up over many frames.
 */
#include "ambience/Hover.h"
#include "ambience/RotateRings.h"
#include "ambience/RotatingPlatformController.h"
#include "ambience/TrailerTurntable.h"
#include "engine/Harness.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

float Y(GameObject* o) {
    return o->transform().position().y;
}

TEST(Hover, RisesForASecondReturnsInTheNextAndRepeats) {
    Harness h;
    auto* o = h.engine().CreateObject("o");
    o->transform().localPosition = {3, 1, 2};
    auto* hover = o->AddComponent<Hover>();
    hover->upperLimit = 0.5f;
    hover->lowerLimit = 0.5f;
    h.Step(); // started: first rise made
    // The Step above already spent the first frame of the rise, so half a second more is clearly
    // above 1 but short of the top at 1 + 0.5.
    h.StepSeconds(0.5);
    EXPECT_GT(Y(o), 1.0f);
    h.StepSeconds(0.5);
    EXPECT_NEAR(Y(o), 1.5f, 1e-4);
    h.StepSeconds(1.0);
    EXPECT_NEAR(Y(o), 1.0f, 1e-4);
    h.StepSeconds(1.0);
    EXPECT_NEAR(Y(o), 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().position().x, 3);
}

TEST(Hover, UnequalLimitsDriftAndADelayKeepsItStill) {
    Harness h;
    auto* o = h.engine().CreateObject("o");
    auto* hover = o->AddComponent<Hover>();
    hover->upperLimit = 1.0f;
    hover->lowerLimit = 0.25f;
    hover->delay = 2;
    h.StepSeconds(2.0);
    EXPECT_EQ(Y(o), 0) << "still for the whole delay";
    // Started in frame 1, waited 2 s, then two one-second moves that each begin a frame
    // after the one before them ended.
    h.StepSeconds(2.0 + Engine::kFixedFrame);
    // From 0 the object goes up by 1 and down by 0.25, so it ends at 0.75 and not where it began.
    EXPECT_NEAR(Y(o), 0.75f, 1e-4) << "one cycle drifts by upper - lower";
}

TEST(Hover, StopsWhileTweensArePaused) {
    Harness h;
    auto* o = h.engine().CreateObject("o");
    o->AddComponent<Hover>()->upperLimit = 1;
    h.StepSeconds(0.5);
    // Taken in mid-rise, so any movement during the two paused seconds would show in the exact
    // comparison.
    const float y = Y(o);
    h.engine().tweens().PauseAll();
    h.StepSeconds(2);
    EXPECT_EQ(Y(o), y);
}

TEST(RotatingPlatform, TurnsAboutWorldUpOrItsOwnZ) {
    struct Case {
        bool horizontal;
        float direction;
        Vec3 axis;
    } cases[] = {{true, 1, {0, 1, 0}}, {false, -1, {0, 0, 1}}};
    for (const Case& c : cases) {
        Harness h;
        auto* o = h.engine().CreateObject("o");
        o->transform().localRotation = Euler(30, 0, 0); // tilted: own z differs from world z
        auto* p = o->AddComponent<RotatingPlatformController>();
        p->rotateSpeed = 90;
        p->direction = c.direction;
        p->rotateHorizontal = c.horizontal;
        const Quat start = o->transform().rotation();
        h.StepSeconds(1.0); // started and first turned in frame 1
        // Multiplying on the left turns about a world axis, on the right about the object's own.
        // One second at 90 a second gives 90 about world up, or -90 about own z when direction is
        // -1.
        const Quat expected = c.horizontal ? AngleAxis(90, c.axis) * start
                                           : start * AngleAxis(90 * c.direction, c.axis);
        EXPECT_LT(Angle(o->transform().rotation(), expected), 0.05f);
        EXPECT_EQ(o->transform().position().y, 0) << "no bobbing without yoyo";
    }
}

TEST(Spinners, RingsTurnAboutOwnXAndTheTurntableTurnsItsTarget) {
    Harness h;
    auto* ring = h.engine().CreateObject("ring");
    ring->AddComponent<RotateRings>()->speed = 45;
    auto* target = h.engine().CreateObject("target");
    // The component sits on one object and turns another, so the check below reads target: 30 a
    // second for 2 s is 60, as 45 a second is 90 for the ring.
    auto* table = h.engine().CreateObject("table")->AddComponent<TrailerTurntable>();
    table->transformToRotate = target;
    table->rotationSpeed = {0, 30, 0};
    h.StepSeconds(2);
    EXPECT_LT(Angle(ring->transform().rotation(), Euler(90, 0, 0)), 0.05f);
    EXPECT_LT(Angle(target->transform().rotation(), Euler(0, 60, 0)), 0.05f);
}

} // namespace
