// Looking at the creature: the platform turned by swipes and by its slider, the camera zoomed
// by pinches and its slider; and every touch target of the builder and the map a thumb wide.
#include "game/builder/BuilderGame.h"

#include "builder/CameraZoom.h"
#include "builder/PlatformRotator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Euler;
using engine::Vec2;
using engine::Vec3;

// Checks how fingers and sliders move the view. Swipes and the rotate slider turn the platform,
// pinches and the zoom slider move the camera, and the last case measures touch targets. Finger
// input is read frame by frame, so each press, move and release is followed by a step of the
// harness. Turning takes time, so the cases wait before comparing rotations, while the camera is
// compared straight after a slider change.
const Vec2 kBeside(140, 1150); // over the scene, beside the creature

struct View : BuilderGame {
    View() { OpenBuilder(); }
    engine::GameObject& platform() { return *builder().platform; }
    PlatformRotator& rotator() { return *platform().GetComponent<PlatformRotator>(); }
    engine::GameObject& camera() { return *engine().Find("Main Camera"); }
    CameraZoom& zoom() { return *camera().GetComponent<CameraZoom>(); }
    // The angle still left between the object and its goal; the cases accept less than 1e-2 as
    // arrived.
    float Turned(engine::GameObject& o, engine::Quat to) {
        return engine::Angle(o.transform().rotation(), to);
    }
};

TEST(View, EachSwipeFrameStepsThePlatform) {
    View v;
    const float step = v.rotator().rotationSpeed;
    auto& in = v.engine().input();
    in.PressFinger(0, kBeside);
    v.h.Step();
    for (int i = 1; i <= 4; ++i) { // the first move is within the threshold
        // The finger goes to 10, 20, 30 and 40 left of its start, one frame each, and the expected
        // total is two steps.
        in.MoveFinger(0, kBeside + Vec2(-10.0f * i, 0));
        v.h.Step();
    }
    in.ReleaseFinger(0);
    v.h.Step();
    EXPECT_FLOAT_EQ(v.rotator().CurrentRotation(), 2 * step) << "left swipes add";
    // CurrentRotation already holds the goal at release; the platform itself needs this time to
    // reach it.
    v.h.StepSeconds(0.5);
    EXPECT_LT(v.Turned(v.platform(), Euler(0, 2 * step, 0)), 1e-2);

    in.PressFinger(0, kBeside);
    v.h.Step();
    // One frame of 60 takes a single step, just as a frame of 10 adds one: 2 * step goes back to
    // step.
    in.MoveFinger(0, kBeside + Vec2(0, 60)); // up takes
    v.h.Step();
    in.ReleaseFinger(0);
    v.h.Step();
    EXPECT_FLOAT_EQ(v.rotator().CurrentRotation(), step);
    EXPECT_TRUE(v.creature().bodyParts.empty()) << "a swipe beside the creature places nothing";
}

TEST(View, TheSliderTurnsPlatformAndRingsButNotTheSwipeAngle) {
    View v;
    // Calls the handler directly for one left step, so that the swipe angle is not zero when the
    // slider moves.
    v.rotator().OnTouchPhaseMoved(30, Vec2(-1, 0));
    v.engine().Find("Rotate Slider")->GetComponent<engine::Slider>()->SetValue(90);
    v.h.StepSeconds(1.05);
    EXPECT_LT(v.Turned(v.platform(), Euler(0, 90, 0)), 1e-2);
    EXPECT_LT(v.Turned(*v.rotator().ring1, Euler(90, 0, 0)), 1e-2);
    EXPECT_LT(v.Turned(*v.rotator().ring2, Euler(90, -90, 0)), 1e-2);
    EXPECT_FLOAT_EQ(v.rotator().CurrentRotation(), v.rotator().rotationSpeed);
    // The swipe angle goes from one step to two, and the platform leaves the slider's 90 for it.
    v.rotator().OnTouchPhaseMoved(30, Vec2(-1, 0));
    v.h.StepSeconds(0.55);
    EXPECT_LT(v.Turned(v.platform(), Euler(0, 2 * v.rotator().rotationSpeed, 0)), 1e-2)
        << "the next swipe steps from the last swipe's angle";
}

TEST(View, PinchesNudgeTheZoomSliderWhichPlacesTheCamera) {
    View v;
    CameraZoom& zoom = v.zoom();
    auto& in = v.engine().input();
    in.PressFinger(0, Vec2(400, 1100));
    in.PressFinger(1, Vec2(600, 1100));
    v.h.Step();
    for (int i = 1; i <= 3; ++i) {
        // The gap grows from 200 to 220, 240 and 260, and each of the three frames adds one
        // zoomSpeed.
        in.MoveFinger(1, Vec2(600 + 20.0f * i, 1100));
        v.h.Step();
    }
    EXPECT_FLOAT_EQ(zoom.zoomSlider->value(), 3 * zoom.zoomSpeed);
    const Vec3 expected =
        zoom.basePosition + (zoom.maxZoomedPosition - zoom.basePosition) * (3 * zoom.zoomSpeed);
    EXPECT_NEAR(glm::distance(v.camera().transform().position(), expected), 0, 1e-5);
    // The gap shrinks from 260 to 190 in one frame, which still takes only one zoomSpeed: 3
    // becomes 2.
    in.MoveFinger(1, Vec2(590, 1100));
    v.h.Step();
    EXPECT_FLOAT_EQ(zoom.zoomSlider->value(), 2 * zoom.zoomSpeed) << "pinching in takes";

    // Beyond 1 the camera stays at the near position.
    zoom.zoomSlider->maxValue = 2;
    // With maxValue raised to 2 the slider has room for 1.5, so the limit tested is the camera's.
    zoom.zoomSlider->SetValue(1.5f);
    EXPECT_EQ(v.camera().transform().position(), zoom.maxZoomedPosition);
    zoom.zoomSlider->SetValue(-1);
    EXPECT_EQ(v.camera().transform().position(), zoom.basePosition);
}

// Every button and slider on screen, at least 44 reference pixels each way.
void ExpectThumbSized(BuilderGame& g) {
    int targets = 0;
    for (engine::GameObject* root : g.engine().RootObjects())
        for (auto* rect : root->GetComponentsInChildren<engine::UiRect>(true)) {
            engine::GameObject& o = rect->gameObject();
            if (!o.GetComponent<engine::Button>() && !o.GetComponent<engine::Slider>())
                continue;
            ++targets;
            const Vec2 size = rect->ScreenRect().size();
            EXPECT_GE(size.x, 44) << o.name;
            EXPECT_GE(size.y, 44) << o.name;
        }
    // Without this count a scene in which no target was found would pass.
    EXPECT_GT(targets, 0);
}

TEST(View, EveryTouchTargetIsAThumbWide) {
    BuilderGame g;
    g.engine().LoadSceneNow(BuilderGame::kWorldMap);
    g.h.Step();
    // Measures whatever scene is loaded, so the map is checked before the builder is opened.
    ExpectThumbSized(g);
    g.OpenBuilder();
    ExpectThumbSized(g);
}

} // namespace
