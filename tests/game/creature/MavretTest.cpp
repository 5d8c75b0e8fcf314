/*
 * Checks helpers that centre a parent on its children, store a pose in a record and read it back,
 * work out angles and directions, and shuffle lists. The tests share no state and can run in any
 * order: those that need game objects create them in a Harness of their own, and the shuffle test
 * seeds its own Random.
 */
#include "core/Mavret/TransformHelper.h"
#include "engine/Harness.h"
#include "engine/Mavret/Other.h"
#include "engine/Mavret/Trigonometry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace Mavret;

namespace {

TEST(TransformHelper, CenterOnChildrenMovesOnlyTheParent) {
    Harness h;
    auto& e = h.engine();
    auto* parent = e.CreateObject("parent");
    parent->transform().localPosition = {5, 0, 0};
    auto* a = e.CreateObject("a", parent);
    auto* b = e.CreateObject("b", parent);
    // Set in world space after parenting, so the local offsets already make up for the parent at x
    // = 5. The mean of the two is (1, 1, 0), where the parent must land.
    a->transform().SetPosition({0, 0, 0});
    b->transform().SetPosition({2, 2, 0});
    TransformHelper::CenterOnChildred(*parent);
    EXPECT_EQ(parent->transform().position(), Vec3(1, 1, 0));
    // Moving a parent carries its children along, so they need new local offsets to stay put, (-1,
    // -1, 0) for the first. That arithmetic may round, hence the tolerance.
    EXPECT_LT(glm::distance(a->transform().position(), Vec3(0, 0, 0)), 1e-6f);
    EXPECT_LT(glm::distance(b->transform().position(), Vec3(2, 2, 0)), 1e-6f);
    EXPECT_EQ(parent->transform().children(), (std::vector<GameObject*>{a, b}));

    auto* lonely = e.CreateObject("lonely");
    lonely->transform().localPosition = {3, 3, 3};
    // Without children there is no mean to take, and the object must keep its place.
    TransformHelper::CenterOnChildred(*lonely);
    EXPECT_EQ(lonely->transform().position(), Vec3(3, 3, 3));
}

TEST(TransformHelper, SerializeAndBackGivesTheSamePose) {
    Harness h;
    auto* parent = h.engine().CreateObject("parent");
    // A turned and shifted parent makes local and world pose differ, so the checks can tell that
    // position and rotation are stored in world space but scale as the local value.
    parent->transform().localRotation = Euler(0, 30, 0);
    parent->transform().localPosition = {1, 0, 0};
    auto* o = h.engine().CreateObject("o", parent);
    o->transform().localPosition = {0.5f, 2, -3};
    o->transform().localRotation = Euler(10, 20, 30);
    o->transform().localScale = {1, 2, 0.5f};
    const auto s = TransformHelper::Serialize(o->transform());
    EXPECT_EQ(TransformHelper::ToRealVector3(*s->position), o->transform().position());
    const Quat q = TransformHelper::ToRealQuaternion(*s->rotation);
    EXPECT_EQ(q, o->transform().rotation());
    EXPECT_EQ(TransformHelper::ToRealVector3(*s->localScale), Vec3(1, 2, 0.5f));
    // Stored as is: a zero record stays a zero quaternion.
    EXPECT_EQ(TransformHelper::ToRealQuaternion(SerializedQuaternion{}), Quat(0, 0, 0, 0));
}

TEST(Trigonometry, AnglesAndDirections) {
    // Degrees from the second point to the first, with z ignored: the offset (0, 1) gives 90.
    // Straight down gives -90, not 270.
    EXPECT_FLOAT_EQ(Trigonometry::GetAngle({0, 1, 5}, {0, 0, 0}), 90);
    EXPECT_FLOAT_EQ(Trigonometry::GetAngle({-1, 0, 0}, {0, 0, 0}), 180);
    EXPECT_FLOAT_EQ(Trigonometry::GetAngle({0, -1, 0}, {0, 0, 0}), -90);
    const Vec2 d = Trigonometry::toDirection(90);
    EXPECT_NEAR(d.x, 0, 1e-6);
    EXPECT_NEAR(d.y, 1, 1e-6);
    Harness h;
    auto* tip = h.engine().CreateObject("tip");
    auto* origin = h.engine().CreateObject("origin");
    tip->transform().localPosition = {0, 0, 4};
    EXPECT_EQ(Trigonometry::GetPointingDirection(*tip, *origin), Vec3(0, 0, 1));
    // Points that coincide have no direction, and normalising a zero offset would give NaN, so
    // zero is expected.
    tip->transform().localPosition = {0, 0, 0};
    EXPECT_EQ(Trigonometry::GetPointingDirection(*tip, *origin), Vec3(0, 0, 0));
}

TEST(Shuffle, KeepsEveryElementOnceAndLeavesTinyListsAlone) {
    Random random(3);
    std::vector<int> empty, one{7};
    // The list is shuffled in place and the same object is returned, not a copy.
    EXPECT_EQ(&Other::FisherYatesShuffle(empty, random), &empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(Other::FisherYatesShuffle(one, random), std::vector<int>{7});
    std::vector<int> list(50);
    for (int i = 0; i < 50; ++i)
        list[i] = i;
    int moved = 0;
    for (int round = 0; round < 20; ++round) {
        auto copy = list;
        Other::FisherYatesShuffle(copy, random);
        // A fair shuffle may return the old order, but for 50 elements the chance is 1 in 50!, and
        // the fixed seed makes the outcome repeatable.
        moved += copy != list;
        // The source list is ascending, so sorting the copy must give it back; a lost or doubled
        // element would show here.
        std::sort(copy.begin(), copy.end());
        EXPECT_EQ(copy, list);
    }
    EXPECT_EQ(moved, 20);
}

} // namespace
