#include "engine/Math.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_LT(glm::distance(a, b), tol) << a.x << "," << a.y << "," << a.z;
}

TEST(Rotations, EulerTurnsAboutZThenXThenY) {
    ExpectNear(Euler(-90, 0, 0) * Vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // z first, then x, then y: +x turned 90 about z is +y, about x by 90 is +z, about y is +x.
    ExpectNear(Euler(90, 90, 90) * Vec3(1, 0, 0), {1, 0, 0});
    const Quat q = Euler(0, 180, 0) * Euler(0, 90, 0);
    EXPECT_LT(Angle(q, Euler(0, 270, 0)), 1e-3f);
}

TEST(Rotations, ProductTurnsByTheRightFactorFirst) {
    // Turn +z by x=-90 (to +y), then by y=90 (y stays): the result is +y.
    ExpectNear(Euler(0, 90, 0) * Euler(-90, 0, 0) * Vec3(0, 0, 1), {0, 1, 0});
    // The other order: +z by y=90 is +x, then x=-90 leaves +x.
    ExpectNear(Euler(-90, 0, 0) * Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST(Rotations, EulerAnglesReadBackTheirRotation) {
    const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30}, {-45, 180, 5}, {89, 10, 0},
                          {90, 30, 0}, {0, -180, 0}, {270, 0, 0}};
    for (Vec3 e : cases) {
        const Quat q = Euler(e);
        EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 1e-2f) << e.x << "," << e.y << "," << e.z;
        const Vec3 back = EulerAngles(q);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(back[i] >= 0 && back[i] < 360);
    }
}

TEST(Rotations, LookRotationHasForwardZAndUpNearWorldUp) {
    const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 0}, {0, 1, 0}, {0, -1, 0}};
    for (Vec3 d : dirs) {
        const Quat q = LookRotation(d);
        ExpectNear(q * Vec3(0, 0, 1), glm::normalize(d));
        EXPECT_NEAR(glm::dot(q * Vec3(1, 0, 0), Vec3(0, 1, 0)), 0, 1e-5);
    }
    ExpectNear(LookRotation({1, 0, 0}) * Vec3(0, 1, 0), {0, 1, 0});
}

TEST(SharedRandom, RangesAndSeeding) {
    Random a(42), b(42);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const int n = a.Range(3, 7);
        EXPECT_EQ(n, b.Range(3, 7));
        ints.insert(n);
        const float f = a.Range(0.0f, 1.0f);
        b.Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        b.InsideUnitSphere();
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
    Random c(43);
    EXPECT_NE(Random(42).Range(0, 1 << 30), c.Range(0, 1 << 30));
}

} // namespace
