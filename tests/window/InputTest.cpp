// SDL's events, pushed as a device would send them, reach the engine as touches, clicks and
// pinches; buttons look pressed while held and greyed while not interactable.
#include "window/WindowFixture.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/InputFeeder.h"
#include "render/UiRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;

namespace {

// Positions are fractions of the window with y down, while the engine counts pixels with y up. In
// a window of 540x960, (0.25, 0.75) becomes x = 0.25 * 540 = 135 and y = (1 - 0.75) * 960 = 240.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = finger;
    ev.tfinger.x = x; // 0..1 across the window, y down
    ev.tfinger.y = y;
    SDL_PushEvent(&ev);
}

// Unlike a finger's, a mouse position is in whole pixels, though y still runs down: (20, 20) is
// near the top left corner.
void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

// A window on an engine with one canvas and one button in its middle.
class WindowInput : public ::testing::Test {
  protected:
    WindowInput() {
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* b = e.CreateObject("Button", canvas);
        b->AddComponent<engine::UiRect>()->SetSizeDelta({400, 160});
        image = b->AddComponent<engine::Image>();
        image->color = kColour;
        button = b->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // The window is opened after the canvas and button are made, and `size` is read after
        // that, because opening the window is what gives the engine its screen size.
        window = OpenWindow(e);
        size = e.screenSize;
    }
    // A failed ASSERT ends this loop but not the test that called it.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(window->StepFrame());
    }

    static constexpr engine::Color kColour{0.2f, 0.6f, 0.9f, 1};
    // Declared before the window so that it is destroyed after it, as the window refers to the
    // engine.
    engine::Engine e;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    std::unique_ptr<GameWindow> window;
    Vec2 size;
};

TEST_F(WindowInput, AFingerEventBecomesATouchWherePushed) {
    EXPECT_EQ(size, Vec2(540, 960));
    PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    Frame();
    ASSERT_EQ(e.input().touchCount(), 1);
    const engine::Touch t = e.input().GetTouch(0);
    EXPECT_EQ(t.fingerId, 0); // numbered as a phone does, whatever the device's id
    EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 135);
    EXPECT_FLOAT_EQ(t.position.y, 240); // y up
    PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(e.input().GetTouch(0).position, Vec2(270, 480));
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    // A lifted finger is still reported for one frame, as Ended, and is gone in the next.
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(e.input().touchCount(), 0);
}

TEST_F(WindowInput, ATapOnTheButtonClicksIt) {
    // Both events are queued before a frame runs, so a tap shorter than a frame must still arrive
    // as a press and then a release. The three frames leave room for the two to be handled in
    // turn.
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Frame(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInput, TheMouseIsFingerZeroAndClicksTheButton) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    Frame();
    ASSERT_EQ(e.input().touchCount(), 1);
    EXPECT_EQ(e.input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(e.input().GetTouch(0).position, Vec2(270, 480));
    EXPECT_FALSE(e.input().GetMouseButton(0)); // not a second pointer as well
    PushMouseButton(SDL_MOUSEBUTTONUP, 270, 480);
    Frame(2);
    EXPECT_EQ(clicks, 1);
    // Outside the button: no click.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 20);
    PushMouseButton(SDL_MOUSEBUTTONUP, 20, 20);
    Frame(3);
    EXPECT_EQ(clicks, 1);
}

// While a touch holds finger 0, a whole mouse click must change nothing: there is still one touch,
// at its old place and not ended.
TEST_F(WindowInput, TheMouseDoesNotTakeFingerZeroFromATouch) {
    PushFinger(SDL_FINGERDOWN, 9, 0.25f, 0.75f); // finger 0 at 135,240
    Frame();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 20);
    Frame();
    PushMouseButton(SDL_MOUSEBUTTONUP, 20, 20);
    Frame();
    ASSERT_EQ(e.input().touchCount(), 1);
    const engine::Touch t = e.input().GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, Vec2(135, 240));
    EXPECT_NE(t.phase, engine::TouchPhase::Ended);
    // Once the touch is up, the mouse is finger 0 again.
    PushFinger(SDL_FINGERUP, 9, 0.25f, 0.75f);
    // Two frames let the touch be reported as Ended and then disappear, which frees finger 0 for
    // the mouse.
    Frame(2);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    PushMouseButton(SDL_MOUSEBUTTONUP, 270, 480);
    Frame(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInput, TheWheelPinchesAboutThePointer) {
    // The motion is pushed first, so that the wheel has a pointer position to pinch about.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 200;
    move.motion.y = 300;
    SDL_PushEvent(&move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    // SDL's y of 300 from the top is 660 from the bottom in the engine.
    const Vec2 pointer(200, 960 - 300);
    // Each call checks that there are two fingers with the pointer midway between them, and
    // returns how far apart they are. With any other number of touches it records the failure and
    // returns 0, so that no missing touch is read.
    auto span = [&] {
        EXPECT_EQ(e.input().touchCount(), 2);
        if (e.input().touchCount() != 2)
            return 0.0f;
        const engine::Touch a = e.input().GetTouch(0), b = e.input().GetTouch(1);
        EXPECT_EQ((a.position + b.position) / 2.0f, pointer);
        return glm::distance(a.position, b.position);
    };
    // One notch of the wheel is a whole gesture spread over frames: the fingers begin, move apart,
    // end, and in the fourth frame are gone.
    Frame();
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Began);
    const float before = span();
    Frame();
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_GT(span(), before); // wheel forward spreads the fingers: zoom in
    Frame();
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(e.input().touchCount(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowInput, AButtonLooksPressedWhileHeldAndGreyedWhenNotInteractable) {
    const Vec2 middle(270, 480);
    Frame();
    EXPECT_TRUE(Near(Screenshot(*window, "button").At(middle), kColour));
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    Frame();
    // The expected colour comes from the renderer's own ButtonTint, so this checks that the tint
    // reaches the screen and does not fix its shade.
    const engine::Color pressed = render::UiRenderer::ButtonTint(kColour, true, true);
    EXPECT_TRUE(Near(Screenshot(*window, "button-pressed").At(middle), pressed));
    PushMouseButton(SDL_MOUSEBUTTONUP, 270, 480);
    // The release is handled while the button can still be used, so the next picture shows only
    // the greyed look.
    Frame(2);
    button->interactable = false;
    Frame();
    const engine::Color greyed = render::UiRenderer::ButtonTint(kColour, false, false);
    EXPECT_TRUE(Near(Screenshot(*window, "button-disabled").At(middle), greyed));
    // Without this, a tint that left the colour unchanged would pass the comparison above. The
    // distance is over red, green and blue from 0 to 1, with alpha left out.
    EXPECT_GT(glm::distance(Vec3(greyed), Vec3(kColour)), 0.15f);
}

} // namespace

namespace {

void PushWindowEvent(GameWindow& window, Uint8 event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    // A window event names its window, so this one carries the id of the window under test.
    ev.window.windowID = window.window().id();
    SDL_PushEvent(&ev);
}

TEST(WindowFocus, LosingTheFocusPausesTheGameAndLiftsItsFingers) {
    engine::Engine e;
    GameWindowSettings s;
    s.contentDir = CHIMERA_CONTENT_DIR;
    GameWindow window(e, s); // real time, as a player runs it
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    ASSERT_TRUE(window.StepFrame());
    ASSERT_EQ(e.input().touchCount(), 1);
    // No finger-up event is pushed at any point, so the Ended phase seen below can come only from
    // the loss of focus.
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window.StepFrame());
    EXPECT_TRUE(e.clock().paused);
    EXPECT_EQ(e.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    const double stopped = e.clock().time;
    ASSERT_TRUE(window.StepFrame());
    // Exact equality is right here: a paused clock adds nothing at all to its time.
    EXPECT_EQ(e.clock().time, stopped);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window.StepFrame());
    ASSERT_TRUE(window.StepFrame());
    EXPECT_FALSE(e.clock().paused);
    // The window runs in real time, so how far the clock has moved is not known, only that it has
    // moved.
    EXPECT_GT(e.clock().time, stopped);
}

} // namespace
