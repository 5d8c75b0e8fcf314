// Every scene on main, in a real window: the screenshot is not blank and known pixels are
// there (a widget's colour inside its rectangle, a shape's colour at its projected point).
#include "window/WindowFixture.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Environment.h"
#include "engine/MeshShape.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 Lerp(const engine::Rect& r, float x, float y) {
    return {r.min.x + (r.max.x - r.min.x) * x, r.min.y + (r.max.y - r.min.y) * y};
}

TEST(SceneSmoke, TheLoadingBarFillsDuringTheBoot) {
    GameInWindow game("loading");
    game.RunUntil(1.5);
    ASSERT_EQ(game.engine().activeSceneIndex(), 0);
    const Shot shot = game.Screenshot("loading");
    EXPECT_GT(shot.Colours(), 3);
    engine::GameObject* fill = game.engine().Find("Loading Bar Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->GetComponent<engine::Image>()->fillAmount, 0.5f, 0.02f);
    const engine::Rect bar = fill->GetComponent<engine::UiRect>()->ScreenRect();
    const Vec3 filled(0.95f, 0.7f, 0.3f), empty(0.2f, 0.17f, 0.24f);
    EXPECT_TRUE(Near(shot.At(Lerp(bar, 0.1f, 0.5f)), filled)) << shot.At(Lerp(bar, 0.1f, 0.5f)).r;
    EXPECT_TRUE(Near(shot.At(Lerp(bar, 0.45f, 0.5f)), filled));
    EXPECT_TRUE(Near(shot.At(Lerp(bar, 0.55f, 0.5f)), empty));
    EXPECT_TRUE(Near(shot.At(Lerp(bar, 0.9f, 0.5f)), empty));
    // The backdrop fills the window around it.
    EXPECT_TRUE(Near(shot.At({5, 5}), {0.08f, 0.06f, 0.1f}));
}

TEST(SceneSmoke, AFirstStartShowsThePrologue) {
    GameInWindow game("prologue");
    game.RunUntil(6);
    ASSERT_EQ(game.engine().activeSceneIndex(), 2);
    const Shot shot = game.Screenshot("prologue");
    EXPECT_GT(shot.Colours(), 3);
    // The battle's End Turn button in its colour, over the ground, under the sky.
    engine::GameObject* endTurn = nullptr;
    for (engine::GameObject* o : game.engine().RootObjects())
        for (auto* text : o->GetComponentsInChildren<engine::Text>())
            if (text->text == "End Turn")
                endTurn = text->gameObject().transform().parent();
    ASSERT_NE(endTurn, nullptr);
    const auto* image = endTurn->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const engine::Rect r = endTurn->GetComponent<engine::UiRect>()->ScreenRect();
    const Vec3 face = shot.At({r.min.x + (r.max.x - r.min.x) * 0.1f, r.center().y});
    EXPECT_GT(face.r, face.b + 60) << "the orange face of End Turn";
    // The sky of the prologue's region, between its horizon's colour and its top's.
    const auto* env =
        engine::Camera::main(game.engine())->gameObject().GetComponent<engine::Environment>();
    ASSERT_NE(env, nullptr);
    const Vec3 sky = shot.At({270, 900});
    for (int c = 0; c < 3; ++c) {
        const float lo = std::min(env->skyTop[c], env->skyHorizon[c]) * 255 - 10;
        const float hi = std::max(env->skyTop[c], env->skyHorizon[c]) * 255 + 10;
        EXPECT_TRUE(sky[c] >= lo && sky[c] <= hi) << "channel " << c << ": " << sky[c];
    }
    EXPECT_FALSE(Near(shot.At({270, 60}), sky, 30)) << "the ground";
}

TEST(SceneSmoke, AFinishedPrologueShowsTheWorldMap) {
    TempDir dir("worldmap-content");
    GameInWindow game("worldmap", ContentWithFinishedPrologue(dir));
    game.RunUntil(3.5);
    ASSERT_EQ(game.engine().activeSceneIndex(), 1);
    const Shot shot = game.Screenshot("worldmap");
    EXPECT_GT(shot.Colours(), 3);
    // The turning rings may cross the stone's middle.
    EXPECT_TRUE(shot.AnyAround(game.ScreenPointOf("Heart Stone"), 10,
                               [](Vec3 c) { return c.r > c.g + 60 && c.r > c.b + 60; }));
    const Vec3 sea = shot.At({270, 900});
    EXPECT_GT(sea.b, sea.r + 40);
}

} // namespace
