// Every kind of widget on one canvas, drawn in a window: pictures from the content folder,
// fill amounts, a slider, labels with outlines, and buttons normal, held and disabled.
#include "window/WindowFixture.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MeshShape.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "render/Gl.h"
#include "render/UiRenderer.h"

#include <gtest/gtest.h>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;

namespace {

class Widgets : public ::testing::Test {
  protected:
    Widgets() {
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // A box `at` reference pixels from the canvas's middle.
    engine::GameObject* Box(const std::string& name, Vec2 at, Vec2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.CreateObject(name, parent ? parent : canvas);
        o->transform().localPosition = Vec3(at, 0);
        o->AddComponent<engine::UiRect>()->SetSizeDelta(size);
        return o;
    }
    engine::Text* Label(engine::GameObject* on, const std::string& text, int size,
                        engine::Color colour) {
        auto* t = on->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size;
        t->color = colour;
        return t;
    }
    engine::Button* Button(const std::string& name, Vec2 at, bool interactable) {
        engine::GameObject* b = Box(name, at, {300, 140});
        b->AddComponent<engine::Image>()->color = kButton;
        b->AddComponent<engine::Outline>()->effectColor = kOutline;
        auto* button = b->AddComponent<engine::Button>();
        button->interactable = interactable;
        Label(Box(name + " Label", {0, 0}, {280, 120}, b), name, 48, {1, 1, 1, 1});
        return button;
    }
    // Screen pixels of a point given in reference pixels from the canvas's middle (the window
    // is half the reference resolution).
    static Vec2 Screen(Vec2 reference) { return Vec2(270, 480) + reference * 0.5f; }

    static constexpr engine::Color kButton{0.85f, 0.45f, 0.2f, 1};
    static constexpr engine::Color kOutline{0.95f, 0.9f, 0.8f, 1};
    engine::Engine e;
    engine::GameObject* canvas = nullptr;
};

TEST_F(Widgets, EveryKindIsDrawnWhereItsRectangleIs) {
    Box("Backdrop", {0, 0}, {1080, 1920})->AddComponent<engine::Image>()->color = {0.12f, 0.1f,
                                                                                   0.16f, 1};
    engine::GameObject* title = Box("Title", {0, 780}, {1000, 160});
    Label(title, "Widgets", 110, {0.95f, 0.78f, 0.45f, 1});
    title->AddComponent<engine::Outline>()->effectColor = {0.4f, 0.1f, 0.05f, 1};

    Box("Item", {-320, 480}, {240, 240})->AddComponent<engine::Image>()->sprite =
        "icons/items/head_basic";
    Box("Skill", {0, 480}, {240, 240})->AddComponent<engine::RawImage>()->texture =
        "icons/skills/strike";
    Box("Effect", {320, 480}, {240, 240})->AddComponent<engine::Image>()->sprite =
        "icons/effects/impact";

    engine::GameObject* bar = Box("Health Bar", {0, 220}, {800, 60});
    bar->AddComponent<engine::Image>()->color = {0.25f, 0.08f, 0.1f, 1};
    engine::GameObject* fill = Box("Health Fill", {0, 0}, {800, 60}, bar);
    auto* health = fill->AddComponent<engine::Image>();
    health->color = {0.9f, 0.2f, 0.2f, 1};
    health->fillAmount = 0.3f;
    Label(Box("Health Label", {0, 0}, {800, 60}, bar), "30 / 100", 40, {1, 1, 1, 1});

    auto* slider = Box("Slider", {0, 40}, {800, 80})->AddComponent<engine::Slider>();
    slider->SetValue(0.7f);

    engine::Button* normal = Button("Normal", {-360, -260}, true);
    engine::Button* held = Button("Held", {0, -260}, true);
    engine::Button* disabled = Button("Disabled", {360, -260}, false);
    (void)normal;
    (void)disabled;

    Label(Box("Paragraph", {0, -600}, {900, 220}),
          "A long label wraps at its spaces, stays centred in its box, and shrinks only when "
          "it must.",
          52, {0.9f, 0.88f, 0.84f, 1});

    auto window = OpenWindow(e);
    e.input().PressFinger(0, Screen({0, -260})); // hold the middle button down
    ASSERT_TRUE(window->StepFrame());
    ASSERT_TRUE(window->StepFrame());
    ASSERT_TRUE(e.ui().IsPressed(*held));
    const Shot shot = Screenshot(*window, "widgets");

    // The head's face is the light middle of its picture; the strike card's edge is red.
    EXPECT_TRUE(Near(shot.At(Screen({-320, 480})), {250 / 255.f, 244 / 255.f, 230 / 255.f}, 6));
    const Vec3 card = shot.At(Screen({-70, 480}));
    EXPECT_GT(card.r, card.g + 60);
    // Fill amount 0.3: filled on the left, the bar's own colour on the right.
    EXPECT_TRUE(Near(shot.At(Screen({-380, 200})), {0.9f, 0.2f, 0.2f}));
    EXPECT_TRUE(Near(shot.At(Screen({300, 200})), {0.25f, 0.08f, 0.1f}));
    // The slider at 0.7: its fill up to there, its track beyond, its handle at the value.
    const Vec3 filled = shot.At(Screen({-200, 40})), track = shot.At(Screen({350, 40}));
    EXPECT_GT(filled.g, filled.r + 50);
    EXPECT_LT(track.g, 80);
    EXPECT_GT(shot.At(Screen({160, 70})).r, 200);
    // Buttons: normal, darker while held, faded while disabled; each with its outline.
    const Vec2 corner(-130, 55); // inside each button, clear of its label
    EXPECT_TRUE(Near(shot.At(Screen(Vec2(-360, -260) + corner)), kButton));
    EXPECT_TRUE(Near(shot.At(Screen(Vec2(0, -260) + corner)),
                     render::UiRenderer::ButtonTint(kButton, true, true)));
    const Vec3 faded = shot.At(Screen(Vec2(360, -260) + corner));
    EXPECT_LT(faded.r, kButton.r * 255 - 40);
    const float edge = 150 + render::UiRenderer::kOutlineWidth / 2;
    EXPECT_TRUE(Near(shot.At(Screen({-360 - edge, -260})), kOutline, 40));
    // Touch targets: every button is at least 44 reference pixels each way.
    for (const char* name : {"Normal", "Held", "Disabled"}) {
        const Vec2 size = e.Find(name)->GetComponent<engine::UiRect>()->size();
        EXPECT_GE(std::min(size.x, size.y), 44) << name;
    }
}

TEST_F(Widgets, APictureTheContentLacksIsNamedOnceAndDrawnAsItsColour) {
    auto* image = Box("Badge", {0, 0}, {300, 300})->AddComponent<engine::Image>();
    image->sprite = "icons/no-such-picture";
    image->color = {0.3f, 0.8f, 0.4f, 1};
    auto window = OpenWindow(e);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(window->StepFrame());
    ASSERT_TRUE(window->StepFrame());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no picture 'icons/no-such-picture' (named by 'Badge')"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("no picture"), err.rfind("no picture")) << err;
    EXPECT_TRUE(Near(Screenshot(*window, "missing-picture").At({270, 480}), {0.3f, 0.8f, 0.4f}));
}

} // namespace

namespace {

// The same shaders and calls on OpenGL ES 3.0, as the web build will use them.
TEST(OpenGlEs, TheSceneAndTheInterfaceDrawTheSame) {
    auto draw = [](bool gles) {
        engine::Engine e;
        engine::GameObject* camera = e.CreateObject("Camera");
        camera->tag = "MainCamera";
        camera->transform().localPosition = {0, 1, -5};
        camera->AddComponent<engine::Camera>();
        engine::GameObject* ball = e.CreateObject("Ball");
        ball->transform().localPosition = {0, 1, 0};
        auto* shape = ball->AddComponent<engine::MeshShape>();
        shape->primitive = engine::MeshPrimitive::Sphere;
        shape->castsShadow = true;
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* label = e.CreateObject("Label", canvas);
        label->transform().localPosition = {0, -600, 0};
        label->AddComponent<engine::UiRect>()->SetSizeDelta({800, 200});
        label->AddComponent<engine::Image>()->sprite = "icons/items/leg_basic";
        GameWindowSettings s;
        s.contentDir = CHIMERA_CONTENT_DIR;
        s.fixedStep = true;
        s.window.gles = gles;
        GameWindow window(e, s);
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        EXPECT_EQ(version.rfind("OpenGL ES", 0) == 0, gles) << version;
        EXPECT_TRUE(window.StepFrame());
        EXPECT_EQ(window.drawCalls(), 3); // the sphere, its shadow, the interface
        return Screenshot(window, gles ? "gles" : "gl");
    };
    const Shot gl = draw(false), es = draw(true);
    ASSERT_EQ(gl.rgba.size(), es.rgba.size());
    int differ = 0;
    for (std::size_t i = 0; i < gl.rgba.size(); ++i)
        differ += std::abs(int(gl.rgba[i]) - int(es.rgba[i])) > 8;
    EXPECT_LT(differ, int(gl.rgba.size() / 1000)) << "of " << gl.rgba.size() << " channels";
    EXPECT_GT(es.Colours(), 3);
}

} // namespace
