/*
 * Checks that the camera rests at the position it had when GameCamera was added, and that a shake
 * moves it for a set time and then brings it back exactly. A shared scene boots the root first,
 * because the camera enters the root's hub; the tests then step frames and compare the local
 * position.
 */
#include "core/GameCamera.h"
#include "engine/Camera.h"
#include "game/support/BootScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraScene : BootScene {
    GameCamera* cam = nullptr;
    CameraScene() {
        Boot();
        auto* o = h.engine().CreateObject("Main Camera");
        // Set before GameCamera is added, as restPosition() must hold this value before any frame
        // has run.
        o->transform().localPosition = {0, 3, -8};
        o->AddComponent<Camera>();
        cam = o->AddComponent<GameCamera>();
    }
    Vec3 at() { return cam->transform().localPosition; }
};

TEST(GameCamera, RegistersInTheHubWithItsRestPosition) {
    CameraScene s;
    EXPECT_EQ(s.root().Hub->GameCamera.get(), s.cam);
    EXPECT_EQ(s.cam->gameCam.get(), s.cam->gameObject().GetComponent<Camera>());
    EXPECT_EQ(s.cam->restPosition(), Vec3(0, 3, -8));
    s.cam->transform().localPosition = {1, 1, 1};
    s.h.Step();
    EXPECT_EQ(s.at(), Vec3(0, 3, -8)) << "the first frame puts it at rest";
}

TEST(GameCamera, ShakesForItsDurationInYAndZOnlyThenRestsExactly) {
    CameraScene s;
    s.h.Step();
    s.cam->Shake(0.15f, 0.1f, 1);
    int shakingFrames = 0;
    bool moved = false;
    while (s.cam->duration() > 0) {
        s.h.Step();
        ++shakingFrames;
        EXPECT_EQ(s.at().x, 0) << "x stays at rest";
        moved = moved || s.at() != Vec3(0, 3, -8);
        // Ends the test if the duration never runs out.
        ASSERT_LT(shakingFrames, 100);
    }
    EXPECT_TRUE(moved);
    // 0.15 s of game time, to the frame (float sums may need one frame more).
    EXPECT_GE(shakingFrames, 9);
    EXPECT_LE(shakingFrames, 10);
    s.h.Step();
    EXPECT_EQ(s.at(), Vec3(0, 3, -8));
}

TEST(GameCamera, ASecondShakeStartsOver) {
    CameraScene s;
    s.h.Step();
    s.cam->Shake(0.15f, 0.1f, 1);
    s.h.Step(5);
    s.cam->Shake(0.5f, 0.2f, 1);
    EXPECT_FLOAT_EQ(s.cam->duration(), 0.5f);
    // The 5 frames used 0.083 s of the first shake, which would have ended 0.067 s after the
    // second call.
    s.h.StepSeconds(0.4);
    EXPECT_GT(s.cam->duration(), 0) << "runs on past the first shake's end";
    s.h.StepSeconds(0.2);
    EXPECT_EQ(s.at(), Vec3(0, 3, -8));
}

} // namespace
