/*
 * Runs a snake spawner over a small strip of ground and checks when snakes set off, where they
 * cross, which way they face and what limits them. Strip builds the scene and steps one frame, so
 * the pool exists and the timers run before a test body begins. Departures are tried every 5 s
 * from that frame, and the tests count their seconds from it. Travel times are chosen against that
 * interval, so that snakes have either arrived or are still under way at the next try.
 */
#include "ambience/SneakyPlainsSnakeManager.h"
#include "engine/Harness.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// A started scene with a strip 40 long in z and 10 wide in x, centred on the origin. The
// template's maker captures this to count in made, so a Strip must not be copied or moved after
// construction.
struct Strip {
    Harness h{7};
    SneakyPlainsSnakeManager* manager = nullptr;
    int made = 0;

    Strip(int maxConcurrent, int pool, float travelMin, float travelMax) {
        auto& e = h.engine();
        auto marker = [&](const char* name, Vec3 p) {
            auto* m = e.CreateObject(name);
            m->transform().localPosition = p;
            return m;
        };
        auto templ = std::make_shared<Template>("Snake", [this](Engine& en) {
            ++made;
            return en.CreateObject("snake");
        });
        // A turn unlike either facing of a running snake, so a test can tell that a pooled snake
        // still has its template's rotation.
        templ->rotation = Euler(0, 45, 0);
        manager = e.CreateObject("manager")->AddComponent<SneakyPlainsSnakeManager>();
        manager->snakeTemplate = templ;
        manager->container = e.CreateObject("container");
        manager->maxConcurrentSnakeCount = maxConcurrent;
        manager->snakePoolCount = pool;
        manager->snakeHeight = 0.2f;
        manager->travelTimeMin = travelMin;
        manager->travelTimeMax = travelMax;
        manager->areaStartMarker = marker("start", {0, 0, 20});
        manager->areaEndMarker = marker("end", {0, 0, -20});
        manager->areaWidthMarkerStart = marker("left", {-5, 0, 0});
        manager->areaWidthMarkerEnd = marker("right", {5, 0, 0});
        // Everything the manager needs must be set above this line, since the pool is made in this
        // frame.
        h.Step(); // the scene starts
    }
    // Returns the whole pool, idle and running snakes alike, because all of them stay children of
    // the container.
    std::vector<GameObject*> Snakes() {
        auto& kids = manager->container->transform().children();
        return {kids.begin(), kids.end()};
    }
};

TEST(SnakeSpawner, PoolIsMadeOnceInactiveUnderTheContainer) {
    Strip s(2, 3, 1, 2);
    ASSERT_EQ(s.Snakes().size(), 3u);
    for (auto* snake : s.Snakes()) {
        EXPECT_FALSE(snake->activeSelf());
        // The maker calls its object "snake"; the capital shows that the template's name replaces
        // it.
        EXPECT_EQ(snake->name, "Snake");
        EXPECT_LT(Angle(snake->transform().rotation(), Euler(0, 45, 0)), 1e-3f);
    }
    s.h.StepSeconds(60);
    EXPECT_EQ(s.made, 3) << "no snake is made while the scene runs";
}

TEST(SnakeSpawner, FirstSnakeAfterFiveSecondsAndCrossesTheStrip) {
    Strip s(1, 1, 2, 2);
    s.h.StepSeconds(5.0 - Engine::kFixedFrame);
    EXPECT_EQ(s.manager->snakeCountOnField(), 0);
    s.h.Step(); // 5 s after the frame the scene started in
    ASSERT_EQ(s.manager->snakeCountOnField(), 1);
    GameObject* snake = s.Snakes()[0];
    EXPECT_TRUE(snake->activeSelf());
    const Vec3 p = snake->transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.2f);
    // Either end may be the start, so only the distance from the middle is fixed.
    EXPECT_FLOAT_EQ(std::abs(p.z), 20.0f);
    EXPECT_TRUE(p.x >= -5 && p.x <= 5);
    // Just over the fixed travel time of 2 s, and well before the next departure at 10 s.
    s.h.StepSeconds(2.1);
    EXPECT_EQ(s.manager->snakeCountOnField(), 0);
    EXPECT_FALSE(snake->activeSelf());
    EXPECT_NEAR(std::abs(snake->transform().position().z), 20, 1e-3);
    EXPECT_NE(snake->transform().position().z, p.z) << "ended at the other end";
}

TEST(SnakeSpawner, ConcurrencyLimitHolds) {
    Strip none(0, 2, 1, 1);
    none.h.StepSeconds(30);
    EXPECT_EQ(none.manager->snakeCountOnField(), 0);

    Strip two(2, 3, 12, 12);
    // With 12 s of travel the snakes sent at 5 and 10 arrive at 17 and 22, so both are still out
    // here and one of the three stays idle.
    two.h.StepSeconds(15.1); // checks at 5, 10 and 15: the third finds two under way
    EXPECT_EQ(two.manager->snakeCountOnField(), 2);
    EXPECT_EQ(two.manager->idleSnakeCount(), 1u);
}

TEST(SnakeSpawner, FacingFollowsTheSignOfTheStartAndAllWaysOccur) {
    Strip s(1, 1, 0.5f, 0.5f);
    std::set<int> starts;
    // Both begin outside the strip's -5 to 5, so the first lane seen replaces them.
    float minLane = 10, maxLane = -10;
    GameObject* snake = s.Snakes()[0];
    for (int frame = 0; frame < 60 * 200; ++frame) {
        // Read before the step, so that a change from idle to active marks the frame of departure.
        const bool wasActive = snake->activeSelf();
        s.h.Step();
        if (wasActive || !snake->activeSelf())
            continue; // only the frame it sets off
        const Vec3 p = snake->transform().position();
        starts.insert(p.z > 0 ? 1 : -1);
        minLane = std::min(minLane, p.x);
        maxLane = std::max(maxLane, p.x);
        const Quat facing = p.z > 0 ? Euler(0, 0, 0) : Euler(0, -180, 0);
        EXPECT_LT(Angle(snake->transform().rotation(), facing), 1e-3f);
    }
    EXPECT_EQ(starts.size(), 2u);
    // Lanes are drawn from -5 to 5; passing 3 on both sides over many departures shows that the
    // width is used and not just the middle.
    EXPECT_LT(minLane, -3);
    EXPECT_GT(maxLane, 3);
}

TEST(SnakeSpawner, StartAtExactlyZeroFacesBackwards) {
    Strip s(1, 1, 1, 1);
    // The scene has already started, so this works only because the manager reads the markers when
    // a snake sets off. With both at zero it does not matter which end is picked, and zero counts
    // as not positive.
    s.manager->areaStartMarker->transform().localPosition = {0, 0, 0};
    s.manager->areaEndMarker->transform().localPosition = {0, 0, 0};
    s.h.StepSeconds(5.0);
    GameObject* snake = s.Snakes()[0];
    ASSERT_TRUE(snake->activeSelf());
    EXPECT_LT(Angle(snake->transform().rotation(), Euler(0, -180, 0)), 1e-3f);
}

TEST(SnakeSpawner, TooSmallAPoolSkipsAndSaysSo) {
    // The limit allows two, but the only snake leaves at 5 and travels 20 s, so the try at 10
    // finds none idle.
    Strip s(2, 1, 20, 20);
    s.h.StepSeconds(10.1);
    EXPECT_EQ(s.manager->snakeCountOnField(), 1);
    EXPECT_TRUE(s.h.engine().log().Contains("no idle snake"));
}

TEST(SnakeSpawner, AMissingMarkerSendsNoSnakesAndSaysWhich) {
    Harness h;
    auto* manager = h.engine().CreateObject("manager")->AddComponent<SneakyPlainsSnakeManager>();
    manager->snakeTemplate =
        std::make_shared<Template>("Snake", [](Engine& e) { return e.CreateObject("s"); });
    manager->snakePoolCount = 2;
    manager->maxConcurrentSnakeCount = 1;
    h.StepSeconds(6);
    EXPECT_TRUE(h.engine().log().Contains("areaStartMarker is not set"));
    // Without its markers the manager does not even fill the pool, although a count of 2 was asked
    // for.
    EXPECT_EQ(manager->idleSnakeCount(), 0u);

    Strip s(1, 1, 1, 1); // a marker destroyed while snakes run
    // The pool was made in the constructor's frame; the loss is noticed at the departure due at 5
    // s, inside the 6 s stepped below.
    s.h.engine().Destroy(s.manager->areaEndMarker.get());
    s.h.StepSeconds(6);
    EXPECT_EQ(s.manager->snakeCountOnField(), 0);
    EXPECT_TRUE(s.h.engine().log().Contains("areaEndMarker is not set (or was destroyed)"));
}

} // namespace
