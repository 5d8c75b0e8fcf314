/*
 * Tests the user interface through a whole Engine: layout, finding the element under a point,
 * clicks, drags and the sliders' values. The fixture makes a canvas, and its helpers build
 * rectangles and widgets on it, then play pointer input one frame at a time. Points are in screen
 * pixels with y upwards, mostly given as an offset from kCentre, while sizes and anchored
 * positions are in reference pixels, which the canvas scales to the screen. Some tests ask right
 * after a change and others run a frame first, which covers both ways for a change to reach the
 * layout.
 */
#include "engine/Ui.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A canvas on the default 1080x1920 screen, so until a test changes the screen size, screen
// pixels are reference pixels and the canvas centre is (540, 960).
class UiTest : public ::testing::Test {
  protected:
    UiTest() { canvas = e.CreateObject("Canvas")->AddComponent<Canvas>(); }

    // A rectangle centred on its anchor point, `at` reference pixels from it.
    UiRect* Box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        // Without a parent given, the object goes directly under the canvas.
        GameObject* o = e.CreateObject(name, parent ? parent : &canvas->gameObject());
        auto* r = o->AddComponent<UiRect>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return r;
    }
    template <class T>
    T* Widget(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        // Box has already added the UiRect, so the widget joins an object that has a rectangle.
        return Box(name, at, size, parent)->gameObject().AddComponent<T>();
    }
    // A button with an image, as a scene would make one.
    Button* MakeButton(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        auto* image = Widget<Image>(name, at, size, parent);
        return image->gameObject().AddComponent<Button>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            e.Step(Engine::kFixedFrame);
    }
    // Press, Move and Release record their input and then run one frame, so calls in a row fall in
    // separate frames. A test that needs two changes in the same frame must use e.input() itself.
    void Press(Vec2 p, int finger = 0) {
        e.input().PressFinger(finger, p);
        Step();
    }
    void Move(Vec2 p, int finger = 0) {
        e.input().MoveFinger(finger, p);
        Step();
    }
    void Release(int finger = 0) {
        e.input().ReleaseFinger(finger);
        Step();
    }
    void Tap(Vec2 p) {
        Press(p);
        Release();
    }

    Engine e;
    Canvas* canvas = nullptr;
};

constexpr Vec2 kCentre{540, 960};

::testing::AssertionResult Near(Vec2 got, Vec2 want) {
    // Allows an error below 0.001 on each axis, enough for float rounding. A NaN fails, since
    // comparing it gives false.
    if (glm::all(glm::lessThan(glm::abs(got - want), Vec2(1e-3f))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y << ")";
}

TEST_F(UiTest, PointerIsOverActiveElementsThatTakeIt) {
    Widget<Image>("panel", {0, 0}, {400, 400});
    Widget<Image>("hidden", {-400, -800}, {100, 100})->gameObject().SetActive(false);
    UiRect* closed = Box("closed group", {400, -800}, {300, 300});
    Widget<Image>("in closed group", {0, 0}, {100, 100}, &closed->gameObject());
    closed->gameObject().SetActive(false);
    Widget<Image>("see-through", {-400, 800}, {100, 100})->raycastTarget = false;
    Widget<Image>("disabled", {400, 800}, {100, 100})->enabled = false;
    Widget<Text>("label", {0, -600}, {300, 80});
    Box("bare layout box", {0, 600}, {300, 300});

    // A tree without a canvas is not user interface.
    GameObject* loose = e.CreateObject("loose");
    // Bigger than the 1080x1920 screen: even centred on a corner of it, this would reach 2000
    // pixels each way, so if it counted, the cases that expect false would fail.
    loose->AddComponent<UiRect>()->SetSizeDelta({4000, 4000});
    loose->AddComponent<Image>();

    // The panel is 400 wide and reaches 200 from the centre. The point at (200, 200) still belongs
    // to it, and 201 is outside.
    const struct {
        Vec2 at;
        bool over;
        const char* what;
    } cases[] = {
        {kCentre, true, "an active image"},
        {kCentre + Vec2(200, 200), true, "the image's corner"},
        {kCentre + Vec2(201, 0), false, "just outside it"},
        {kCentre + Vec2(-400, -800), false, "an inactive image"},
        {kCentre + Vec2(400, -800), false, "an image under an inactive parent"},
        {kCentre + Vec2(-400, 800), false, "an image that does not take the pointer"},
        {kCentre + Vec2(400, 800), false, "a disabled image"},
        {kCentre + Vec2(0, -600), true, "a text label"},
        {kCentre + Vec2(0, 600), false, "a rectangle without a widget"},
        {{5, 5}, false, "empty screen"},
    };
    // No frame has run since the tree was built, so the question itself must work on an up-to-date
    // layout.
    for (const auto& c : cases)
        EXPECT_EQ(e.ui().IsPointerOverUi(c.at), c.over) << c.what;

    canvas->gameObject().SetActive(false);
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre)) << "a hidden canvas";
}

TEST_F(UiTest, ClickCallsListenersInOrderOnceAndReachesTheButtonThroughItsLabel) {
    Button* button = MakeButton("button", {0, 0}, {300, 100});
    Widget<Text>("label", {0, 0}, {200, 60}, &button->gameObject());
    std::vector<int> calls;
    button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });

    // The label reaches 100 from the centre and the button 150, so 140 is on the image alone.
    Press(kCentre + Vec2(140, 0)); // on the button's own image
    EXPECT_TRUE(calls.empty()) << "a press alone is no click";
    Release();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    Tap(kCentre); // on the label, which lies over the button
    // Two listeners, called for two clicks. The label takes the pointer here, and the click goes
    // to the button above it in the hierarchy.
    EXPECT_EQ(calls.size(), 4u);

    e.input().SetMousePosition(kCentre);
    e.input().SetMouseButton(0, true);
    Step();
    e.input().SetMouseButton(0, false);
    Step();
    EXPECT_EQ(calls.size(), 6u) << "the left mouse button clicks too";
}

TEST_F(UiTest, OnlyAPressAndReleaseOverTheSameInteractableButtonClicks) {
    Button* a = MakeButton("a", {-300, 0}, {200, 100});
    Button* b = MakeButton("b", {300, 0}, {200, 100});
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    const Vec2 onA = kCentre + Vec2(-300, 0), onB = kCentre + Vec2(300, 0);

    // Three drags that must not click: from a to b, from b to a, and from empty screen onto a.
    Press(onA);
    Move(onB);
    Release();
    Press(onB);
    Move(onA);
    Release();
    Press(kCentre);
    Move(onA);
    Release();
    EXPECT_EQ(clicksA + clicksB, 0) << "pressed on one, released on another or on nothing";

    a->interactable = false;
    Tap(onA);
    EXPECT_EQ(clicksA, 0) << "not interactable";
    EXPECT_TRUE(e.ui().IsPointerOverUi(onA)) << "yet still over the user interface";

    Press(onB);
    b->interactable = false;
    Release();
    EXPECT_EQ(clicksB, 0) << "made not interactable while held";
    // b is still switched off at this press. Together with the case before, this shows that a
    // button must be interactable both when pressed and when released.
    Press(onB);
    b->interactable = true;
    Release();
    EXPECT_EQ(clicksB, 0) << "made interactable while held";

    a->interactable = b->interactable = true;
    // Input is set directly, without Press and Release, so that both fingers go down in one frame
    // and come up in one frame.
    e.input().PressFinger(0, onA);
    e.input().PressFinger(1, onB);
    Step();
    e.input().ReleaseFinger(0);
    e.input().ReleaseFinger(1);
    Step();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1) << "two fingers click two buttons at once";
}

TEST_F(UiTest, TopmostElementTakesThePointer) {
    // Relative to the centre, this one spans -150 to 150 in x and the next -50 to 250. They share
    // the centre, while -120 lies on the lower one alone.
    Button* under = MakeButton("under", {0, 0}, {300, 300});
    Button* over = MakeButton("over", {100, 0}, {300, 300}); // later in hierarchy order
    int clicksUnder = 0, clicksOver = 0;
    under->onClick.AddListener([&] { ++clicksUnder; });
    over->onClick.AddListener([&] { ++clicksOver; });

    Tap(kCentre); // where both lie
    EXPECT_EQ(clicksOver, 1);
    EXPECT_EQ(clicksUnder, 0);
    Tap(kCentre + Vec2(-120, 0)); // only the lower one
    EXPECT_EQ(clicksUnder, 1);

    over->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicksUnder, 1) << "a disabled button on top still hides the one below";

    // A dialog's backdrop on a canvas that draws later blocks everything; ordered below, nothing.
    auto* dialog = e.CreateObject("Dialog")->AddComponent<Canvas>();
    // The order is compared between canvases: 1 puts the dialog above the main canvas at 0, and -1
    // further down puts it beneath.
    dialog->sortingOrder = 1;
    canvas->sortingOrder = 0;
    // The image sits on the canvas object itself and so covers the whole screen.
    auto* backdrop = dialog->gameObject().AddComponent<Image>();
    Tap(kCentre + Vec2(-120, 0));
    EXPECT_EQ(clicksUnder, 1);
    EXPECT_EQ(e.ui().ObjectAt(kCentre), &dialog->gameObject());
    dialog->sortingOrder = -1;
    EXPECT_EQ(e.ui().ObjectAt(kCentre), &over->gameObject());
    backdrop->raycastTarget = false;
    // Back on top, so that the next tap gets through because of raycastTarget and not because of
    // the order.
    dialog->sortingOrder = 1;
    Tap(kCentre + Vec2(-120, 0));
    EXPECT_EQ(clicksUnder, 2) << "a backdrop that does not take the pointer lets it through";
}

TEST_F(UiTest, SliderFollowsADragAndSetValueAndNotifiesChanges) {
    auto* slider = Widget<Slider>("bar", {0, 0}, {1000, 50}); // x from 40 to 1040 on screen
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The value is the share of the width times the maximum: (290 - 40) / 1000 * 10 = 2.5. In the
    // same way x = 790 gives 7.5, and x = 2000 lies past the right end and is held at 10.
    Press({290, 960});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f) << "a press sets the value where it lands";
    Move({790, 965});
    Move({790, 1400}); // off the bar vertically: the drag still follows x
    Move({2000, 1400});
    Release();
    Move({540, 960}); // a finger that is gone moves nothing
    // Three entries for four positions, because the move straight up from (790, 965) leaves the
    // value at 7.5 and so notifies nobody.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10}));

    // The first 4 is a change and the second is not. -3 is clamped to 0, which is a change; -1 is
    // clamped to 0 too, which is none.
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(-3);
    slider->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10, 4, 0})) << "only changes, clamped";

    slider->maxValue = 40; // a health bar: maximum, then value
    slider->SetValue(23);
    // No SetValue follows, yet the value must come down from 23 to 20 with its maximum.
    slider->maxValue = 20;
    EXPECT_FLOAT_EQ(slider->value(), 20) << "a lowered maximum takes the value down";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

    slider->interactable = false;
    const std::size_t before = seen.size();
    Press({290, 960});
    Move({390, 960});
    Release();
    EXPECT_EQ(seen.size(), before) << "a slider that is not interactable ignores drags";
    // NaN has no place in the range and cannot be clamped into it, so it is refused with an
    // exception.
    EXPECT_THROW(slider->SetValue(NAN), std::invalid_argument);
}

TEST_F(UiTest, ScreenRectsAtOtherScreenSizes) {
    // In these cases the scale is the smaller of width / 1080 and height / 1920. At 1536x2048
    // these are 1.42 and 1.07, so the canvas is 1536 / 1.0667 = 1440 reference pixels wide. The
    // strip is stretched across that, less 40: 1400 wide, from 20 to 1420. In the first case the
    // scale is 0.5, so the centre is (270, 480), the offset of 100 becomes 50 and the box 100x50.
    const struct {
        Vec2 screen;
        Vec2 anchorMin, anchorMax, pivot, at, sizeDelta;
        Rect expected;
        const char* what;
    } cases[] = {
        {{540, 960},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, 0},
         {200, 100},
         {{270, 455}, {370, 505}},
         "half size: everything halves"},
        {{540, 1170},
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 100},
         {{430, 1110}, {530, 1160}},
         "taller phone: the top right corner stays in the corner"},
        {{1536, 2048},
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 10},
         {-40, 200},
         {{20 * 1.0666667f, 10 * 1.0666667f}, {1420 * 1.0666667f, 210 * 1.0666667f}},
         "wider screen: scaled by height, a bottom strip stretches across the width"},
        {{720, 1280},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -100},
         {{50 / 1.5f, 50 / 1.5f}, {1030 / 1.5f, 1870 / 1.5f}},
         "full screen, inset by 50"},
    };
    for (const auto& c : cases) {
        e.screenSize = c.screen;
        UiRect* r = Box(c.what, {0, 0}, {0, 0});
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.at);
        const Rect got = r->ScreenRect();
        EXPECT_TRUE(Near(got.min, c.expected.min)) << c.what;
        EXPECT_TRUE(Near(got.max, c.expected.max)) << c.what;
        // Added after measuring: the rectangle needs no widget to have a place on screen, but the
        // pointer finds nothing without one.
        r->gameObject().AddComponent<Image>();
        EXPECT_TRUE(e.ui().IsPointerOverUi(got.center())) << c.what;
        EXPECT_FALSE(e.ui().IsPointerOverUi(got.min - Vec2(1, 1))) << c.what;
        // Hidden, so that it cannot answer for the next case's rectangle.
        r->gameObject().SetActive(false);
    }
}

TEST_F(UiTest, AnchoredLayoutFollowsAScreenChangeMadeAfterItWasBuilt) {
    // Built on the reference screen: a badge in the top right corner with a dot in its lower
    // left corner.
    UiRect* badge = Box("badge", {0, 0}, {200, 100});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-20, -20});
    UiRect* dot = Box("dot", {0, 0}, {50, 50}, &badge->gameObject());
    dot->SetAnchors({0, 0}, {0, 0});
    dot->SetPivot({0, 0});
    dot->SetAnchoredPosition({10, 10});
    dot->gameObject().AddComponent<Image>();
    Step();
    // The badge's top right corner is at (1060, 1900), so its lower left is at (860, 1800), and
    // the dot starts 10 further in on both axes.
    EXPECT_TRUE(Near(dot->ScreenRect().min, Vec2(870, 1810)));

    e.screenSize = {540, 1170}; // canvas of 1080x2340 reference pixels at half scale
    Step();
    EXPECT_TRUE(Near(badge->ScreenRect().max, Vec2(530, 1160)));
    // At half scale the badge starts at (430, 1110), and the dot's offset of 10 becomes 5.
    EXPECT_TRUE(Near(dot->ScreenRect().min, Vec2(435, 1115)));
    // Stays in reference pixels, so the change of screen leaves it as it was set.
    EXPECT_TRUE(Near(dot->anchoredPosition(), Vec2(10, 10)));
    EXPECT_EQ(e.ui().ObjectAt({447, 1127}), &dot->gameObject());

    // Moved like any scene object (as a tween would), it is hit where it went.
    badge->transform().SetPosition({100, 100, 0});
    // The pivot is the top right corner, so that corner lands on the new position. The badge then
    // starts at (0, 50) and the dot covers (5, 55) to (30, 80), which holds the point tested next.
    EXPECT_TRUE(Near(badge->ScreenRect().max, Vec2(100, 100)));
    EXPECT_EQ(e.ui().ObjectAt({20, 60}), &dot->gameObject());
    // The move is read back as an offset from the anchor: (100, 100) on screen is (200, 200) in
    // reference pixels, and the anchor is the canvas's corner at (1080, 2340).
    EXPECT_TRUE(Near(badge->anchoredPosition(), Vec2(100 * 2 - 1080, 100 * 2 - 2340)));
}

// The layout keeps what it found of each element between frames, and runs only when something
// it reads changed; every change that moves an anchor point reaches it in the next frame: a
// parent that becomes a rectangle, a parent that grows, new anchors, the canvas's scale, a new
// parent.
TEST_F(UiTest, TheLayoutFollowsWhatChangedSinceTheLastFrame) {
    // A plain object without a UiRect, which the layout has to pass over when it looks for the
    // rectangle that the dot is anchored to.
    GameObject* panel = e.CreateObject("panel", &canvas->gameObject());
    UiRect* dot = Box("dot", {0, 0}, {40, 40}, panel);
    dot->SetAnchors({0, 0}, {0, 0});
    dot->gameObject().AddComponent<Image>();
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre), &dot->gameObject()); // no rectangle above it yet

    panel->AddComponent<UiRect>()->SetSizeDelta({400, 200});
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre), nullptr);
    // The dot is anchored to the panel's lower left corner, half of 400x200 away from the centre.
    // It reaches just 20 from its middle, so the checks below can tell its old place from its new
    // one.
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(-200, -100)), &dot->gameObject());

    panel->GetComponent<UiRect>()->SetSizeDelta({600, 200});
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(-300, -100)), &dot->gameObject());

    dot->SetAnchors({1, 1}, {1, 1});
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(-300, -100)), nullptr);
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(300, 100)), &dot->gameObject());

    // Changes the layout looks for on the canvas itself, and one made while it was off.
    canvas->referenceResolution = {2160, 3840}; // half the scale
    // The panel's corner was at (300, 100) and comes to (150, 50) at half the scale.
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(150, 50)), &dot->gameObject());
    canvas->enabled = false;
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(150, 50)), nullptr);
    panel->GetComponent<UiRect>()->SetSizeDelta({200, 200});
    canvas->enabled = true;
    Step();
    // The panel is now 200x200, so its corner is 100 reference pixels from the centre, or 50 on
    // screen.
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(50, 50)), &dot->gameObject());

    // Hidden while its parent grew, it is placed when it shows again.
    GameObject* other = e.CreateObject("other", &canvas->gameObject());
    other->AddComponent<UiRect>()->SetSizeDelta({800, 800});
    dot->gameObject().SetActive(false);
    Step();
    panel->GetComponent<UiRect>()->SetSizeDelta({400, 400});
    Step();
    dot->gameObject().SetActive(true);
    Step();
    // 400 / 2 = 200 reference pixels, or 100 on screen.
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(100, 100)), &dot->gameObject());

    // Put under another parent where it stands, it follows that parent's corner from then on.
    dot->transform().SetParent(other);
    Step();
    // When it was moved over, the dot stood at 100 while the corner of `other` was at 800 / 2 *
    // 0.5 = 200. That gap of 100 stays, so with the corner now at 1000 / 2 * 0.5 = 250 the dot is
    // found at 150.
    other->GetComponent<UiRect>()->SetSizeDelta({1000, 1000});
    Step();
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(100, 100)), nullptr);
    EXPECT_EQ(e.ui().ObjectAt(kCentre + Vec2(150, 150)), &dot->gameObject());
}

TEST_F(UiTest, TurnedAndShrunkElementsAreHitWhereTheyAreDrawn) {
    auto* card = Widget<Image>("card", {0, 0}, {200, 100});
    card->transform().localRotation = Euler(0, 0, 90); // now 100 wide and 200 tall
    // Unturned, the card reaches 100 sideways and 50 up, and both answers would be the other way
    // round.
    EXPECT_TRUE(e.ui().IsPointerOverUi(kCentre + Vec2(0, 90)));
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre + Vec2(90, 0)));
    const Rect box = card->gameObject().GetComponent<UiRect>()->ScreenRect();
    EXPECT_TRUE(Near(box.size(), {100, 200})) << "the bounding box of the turned card";

    // Seen from the front, the height is 100 * cos(60°) = 50, which is 25 to each side of the
    // centre: 24 hits and 26 misses.
    card->transform().localRotation = Euler(60, 0, 0); // tipped back: half its height shows
    EXPECT_TRUE(e.ui().IsPointerOverUi(kCentre + Vec2(0, 24)));
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre + Vec2(0, 26)));
    card->transform().localRotation = Euler(90, 0, 0); // edge on
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre));

    card->transform().localRotation = Identity();
    // A scale of zero leaves no area and cannot be inverted to map the pointer back, so even the
    // card's own centre has to miss.
    card->transform().localScale = {0, 0, 0}; // a discarded card shrinks away
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre));
}

TEST_F(UiTest, MisbuiltTreesSayWhatIsWrong) {
    GameObject* o = e.CreateObject("no rect", &canvas->gameObject());
    o->AddComponent<Button>();
    EXPECT_FALSE(e.ui().IsPointerOverUi(kCentre));
    // Two frames, so that a message repeated per frame would be counted twice.
    Step(2);
    int mentions = 0;
    for (const std::string& line : e.log().lines())
        mentions += line.find("'no rect'") != std::string::npos;
    EXPECT_EQ(mentions, 1) << "said once, not every frame";

    canvas->referenceResolution = {0, 1920};
    try {
        // Called directly, so the exception arrives here and its message can be checked for the
        // name of the canvas at fault.
        e.ui().Layout();
        ADD_FAILURE() << "a zero reference width was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Canvas 'Canvas'"), std::string::npos)
            << error.what();
    }
}

} // namespace
