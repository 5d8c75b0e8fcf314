// What a frame draws, decided without a display: the shapes and shadows from the engine's
// list of shapes, and the user interface's triangles from one pass down each canvas.
#include "render/DrawList.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Environment.h"
#include "engine/HairCards.h"
#include "engine/Lighting.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/Atlas.h"
#include "render/Font.h"
#include "render/Pictures.h"
#include "render/SceneDrawing.h"
#include "render/UiDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using engine::Vec3;
using P = engine::MeshPrimitive;

namespace {

constexpr Vec2 kViewport{1080, 1920};

// Each test gets its own engine holding only a camera, adds what it needs and looks at the list
// that SceneDrawing::Collect fills.
class SceneDrawingTest : public ::testing::Test {
  protected:
    // The camera is not turned, so it looks along +z. The particle test relies on that, and the
    // environment test expects this position back as the eye.
    SceneDrawingTest() {
        engine::GameObject* camera = e.CreateObject("Camera");
        camera->tag = "MainCamera";
        camera->transform().localPosition = {0, 4, -8};
        camera->AddComponent<engine::Camera>();
    }
    // `at` is relative to the parent, or a world position when no parent is given. The shape is
    // returned so a test can switch it off, tint it or make it a caster.
    engine::MeshShape* Shape(const std::string& name, P kind, Vec3 at,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.CreateObject(name, parent);
        o->transform().localPosition = at;
        auto* shape = o->AddComponent<engine::MeshShape>();
        shape->primitive = kind;
        return shape;
    }
    // Starts from an empty list each time, so two calls in one test can be compared without
    // anything carried over.
    render::DrawList Collect() {
        render::DrawList list;
        render::SceneDrawing::Collect(e, kViewport, list);
        return list;
    }
    // The matrix is stored column by column, so elements 12 to 14 are its translation, the shape's
    // place in the world.
    static Vec3 Where(const render::ShapeInstance& in) {
        return {in.model[12], in.model[13], in.model[14]};
    }
    engine::Engine e;
};

TEST_F(SceneDrawingTest, ListsTheShownShapesByKindInTheOrderTheyWereMade) {
    Shape("First Box", P::Box, {1, 0, 0});
    Shape("Off", P::Sphere, {2, 0, 0})->enabled = false;
    engine::MeshShape* hidden = Shape("Hidden", P::Capsule, {3, 0, 0});
    hidden->gameObject().SetActive(false);
    engine::MeshShape* gone = Shape("Gone", P::Box, {4, 0, 0});
    // A kind outside the ones drawn. It must end up in none of the lists, which the counts below
    // confirm.
    Shape("Unknown", P(7), {5, 0, 0});
    Shape("Glass", P::Sphere, {6, 0, 0})->colour = {1, 1, 1, 0.3f};
    // The inner call runs first, so the parent exists before its child. The parent at (1, 1, 1)
    // and the offset (0, 0, 6) put the box at (1, 1, 7), and the parent is the one solid sphere
    // counted below.
    Shape("Second Box", P::Box, {0, 0, 6}, &Shape("Parent", P::Sphere, {1, 1, 1})->gameObject());
    e.Destroy(&gone->gameObject());
    e.Step(engine::Engine::kFixedFrame);

    render::DrawList list = Collect();
    ASSERT_TRUE(list.camera);
    // The lists are indexed by kind: 0 for boxes, 1 for spheres, 2 for capsules. Of the three
    // boxes made, the destroyed one is missing.
    ASSERT_EQ(list.shapes[0].size(), 2u);
    EXPECT_EQ(Where(list.shapes[0][0]), Vec3(1, 0, 0));
    EXPECT_EQ(Where(list.shapes[0][1]), Vec3(1, 1, 7)); // below its parent
    ASSERT_EQ(list.shapes[1].size(), 1u);
    EXPECT_TRUE(list.shapes[2].empty());
    // A see-through shape is drawn apart, after what is solid.
    ASSERT_EQ(list.seeThrough[1].size(), 1u);
    EXPECT_EQ(Where(list.seeThrough[1][0]), Vec3(6, 0, 0));
    EXPECT_TRUE(list.shadows.empty());

    // Shown for the first time, a shape joins the list.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Collect().shapes[2].size(), 1u);

    // Without a camera nothing of the scene is drawn.
    e.Destroy(e.Find("Camera"));
    e.Step(engine::Engine::kFixedFrame);
    list = Collect();
    EXPECT_FALSE(list.camera);
    EXPECT_TRUE(list.shapes[0].empty());
}

TEST_F(SceneDrawingTest, TheMainCamerasLightingLightsTheFrameAndTheSky) {
    // A default Light is the yardstick for what a frame shows when no enabled Lighting component
    // sits on the camera.
    const engine::Light plain;
    EXPECT_EQ(Collect().light.sky, plain.sky);
    auto* lighting = engine::Camera::main(e)->gameObject().AddComponent<engine::Lighting>();
    lighting->direction = {0, -1, 0};
    lighting->colour = {1, 0.5f, 0.25f};
    lighting->ambient = 0.3f;
    lighting->sky = {0.1f, 0.2f, 0.3f};
    const render::DrawList lit = Collect();
    EXPECT_EQ(lit.light.direction, Vec3(0, -1, 0));
    EXPECT_EQ(lit.light.colour, Vec3(1, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(lit.light.ambient, 0.3f);
    // The test leaves diffuse alone on the component, so the default must come through next to the
    // values that were set.
    EXPECT_FLOAT_EQ(lit.light.diffuse, plain.diffuse);
    EXPECT_EQ(lit.light.sky, Vec3(0.1f, 0.2f, 0.3f));
    lighting->enabled = false;
    EXPECT_EQ(Collect().light.colour, plain.colour);
}

// The shadow is measured from the shapes that are shown, whether or not the caster itself is, and
// only from those in the caster's own tree.
TEST_F(SceneDrawingTest, AShadowLiesUnderTheShownShapesAtAndBelowItsCaster) {
    // A heart whose own shape is switched off, as once parts cover it.
    engine::MeshShape* heart = Shape("Heart", P::Sphere, {0, 2, 0});
    heart->enabled = false;
    heart->castsShadow = true;
    Shape("Left", P::Box, {-1, -1, 0}, &heart->gameObject());
    Shape("Right", P::Box, {1, 0, 2}, &heart->gameObject());
    // Were this disabled box counted, the shadow would stretch to x 9.5 and both centre and radius
    // below would be off.
    Shape("Off Far Away", P::Box, {9, 9, 9}, &heart->gameObject())->enabled = false;
    Shape("Beside", P::Box, {5, 0, 0}); // no caster above it
    // A caster with nothing shown casts nothing.
    Shape("Bare", P::Box, {0, 0, 5})->enabled = false;
    e.Find("Bare")->GetComponent<engine::MeshShape>()->castsShadow = true;

    render::DrawList list = Collect();
    ASSERT_EQ(list.shadows.size(), 1u);
    const render::BlobShadow& s = list.shadows[0];
    // Unit boxes at x -1 and 1, y 1 and 2, z 0 and 2 around the heart at (0, 2, 0).
    EXPECT_FLOAT_EQ(s.centre[0], 0);
    // Left stands at y 2 - 1 = 1, so its underside is at 0.5, the lowest of the two boxes. The
    // shadow lies 0.01 above that.
    EXPECT_FLOAT_EQ(s.centre[1], 0.5f + 0.01f);
    EXPECT_FLOAT_EQ(s.centre[2], 1);
    // The boxes reach from x -1.5 to 1.5 and from z -0.5 to 2.5, 3 wide both ways, which gives a
    // radius of 1.9 on each axis.
    EXPECT_FLOAT_EQ(s.radius[0], 3 * 0.6f + 0.1f);
    EXPECT_FLOAT_EQ(s.radius[1], 3 * 0.6f + 0.1f);

    // An inactive heart hides its children as well, so nothing shown is left to cast from.
    heart->gameObject().SetActive(false);
    EXPECT_TRUE(Collect().shadows.empty());
}

// Three corners are enough to make the model's box reach exactly from `lo` to `hi`, so the tests
// can work out shadows by hand. Measure has to come after the vertices are filled in.
std::shared_ptr<engine::Model> Triangle(Vec3 lo, Vec3 hi) {
    auto m = std::make_shared<engine::Model>();
    m->mesh.vertices = {lo, {hi.x, lo.y, lo.z}, hi};
    m->mesh.triangles = {0, 1, 2};
    m->Measure();
    return m;
}

// Instances are grouped by the model they share, so the two pebbles must hold the same pointer to
// land in one group.
TEST_F(SceneDrawingTest, ModelsAreDrawnTogetherByModelAndWidenTheShadowAboveThem) {
    const auto pebble = Triangle({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    const auto fern = Triangle({0, 0, 0}, {1, 2, 1});
    engine::MeshShape* heart = Shape("Heart", P::Sphere, {0, 2, 0});
    heart->enabled = false;
    heart->castsShadow = true;
    // Makes an object showing `m`. A null model is accepted on purpose: "Empty" has to be passed
    // over without a group of its own.
    auto model = [&](const std::string& name, std::shared_ptr<engine::Model> m, Vec3 at,
                     engine::GameObject* parent) {
        engine::GameObject* o = e.CreateObject(name, parent);
        o->transform().localPosition = at;
        auto* shown = o->AddComponent<engine::MeshModel>();
        shown->model = m;
        return shown;
    };
    model("Pebble A", pebble, {-1, 0, 0}, &heart->gameObject())->colour = {1, 0, 0, 1};
    model("Fern", fern, {3, 0, 0}, nullptr);
    model("Pebble B", pebble, {1, 0, 2}, &heart->gameObject());
    model("Off", fern, {9, 9, 9}, &heart->gameObject())->enabled = false;
    model("Empty", nullptr, {9, 9, 9}, &heart->gameObject());
    engine::MeshModel* gone = model("Gone", fern, {0, 0, 0}, nullptr);
    e.Destroy(&gone->gameObject());
    e.Step(engine::Engine::kFixedFrame);

    render::DrawList list = Collect();
    // One group for the pebbles and one for the fern. The disabled, empty and destroyed objects
    // add neither a group nor an instance.
    ASSERT_EQ(list.models.size(), 2u);
    EXPECT_EQ(list.models[0].model, pebble); // in the order first shown
    ASSERT_EQ(list.models[0].instances.size(), 2u);
    EXPECT_EQ(list.models[0].instances[0].colour[0], 1);
    EXPECT_EQ(list.models[0].instances[0].colour[1], 0);
    EXPECT_EQ(list.models[0].instances[1].model[14], 2); // Pebble B's z, below the heart
    EXPECT_EQ(list.models[1].instances.size(), 1u);
    // The shadow covers both pebbles' boxes, not the fern beside the heart.
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_FLOAT_EQ(list.shadows[0].centre[0], 0);
    // Both pebbles sit at y 2 and reach 0.5 down, so the shadow lies just above 1.5. The disabled
    // fern at (9, 9, 9) does not widen it.
    EXPECT_FLOAT_EQ(list.shadows[0].centre[1], 1.5f + 0.01f);
    EXPECT_FLOAT_EQ(list.shadows[0].centre[2], 1);
    EXPECT_FLOAT_EQ(list.shadows[0].radius[0], 3 * 0.6f + 0.1f);

    // A model that casts its own shadow needs no shape above it.
    e.Find("Fern")->GetComponent<engine::MeshModel>()->castsShadow = true;
    // One shadow belongs to the heart and the other to the fern, which stands outside the heart's
    // tree.
    EXPECT_EQ(Collect().shadows.size(), 2u);
}

TEST_F(SceneDrawingTest, TheMainCamerasEnvironmentSetsSkyFogAndRim) {
    // Without an Environment both ends of the sky take the plain light's colour and the fog end is
    // 0, while the rim keeps a strength above 0.
    render::DrawList plain = Collect();
    EXPECT_EQ(plain.look.skyTop, engine::Light().sky);
    EXPECT_EQ(plain.look.skyHorizon, engine::Light().sky);
    EXPECT_EQ(plain.look.fogEnd, 0);
    EXPECT_EQ(plain.look.eye, Vec3(0, 4, -8));
    EXPECT_GT(plain.look.rimStrength, 0);

    auto* env = e.Find("Camera")->AddComponent<engine::Environment>();
    env->skyTop = {0, 0, 1};
    env->skyHorizon = {1, 0.5f, 0};
    env->fogColour = {0.5f, 0.5f, 0.5f};
    env->fogStart = 10;
    env->fogEnd = 30;
    // Zero differs from the default checked above, so this shows that the component's value is
    // taken even when it is 0.
    env->rimStrength = 0;
    render::DrawList region = Collect();
    EXPECT_EQ(region.look.skyTop, Vec3(0, 0, 1));
    EXPECT_EQ(region.look.skyHorizon, Vec3(1, 0.5f, 0));
    EXPECT_EQ(region.look.fogColour, Vec3(0.5f));
    EXPECT_EQ(region.look.fogStart, 10);
    EXPECT_EQ(region.look.fogEnd, 30);
    EXPECT_EQ(region.look.rimStrength, 0);

    // Switched off, the region's look gives way to the plain sky.
    env->enabled = false;
    EXPECT_EQ(Collect().look.skyTop, engine::Light().sky);
}

// The atlas, font and pictures are filled on the CPU only: no display is needed.
struct Looks {
    // The atlas must stay the first member: members are built in the order they are declared, and
    // the font and pictures place their pieces in it as they are built.
    render::Atlas atlas;
    render::Font font{render::Font::kDefaultFile, atlas};
    render::Pictures pictures{CHIMERA_CONTENT_DIR, atlas, [](const std::string&) {}};
};
const Looks& TheLooks() {
    // Built on the first call and shared by every test of the user interface in this process, so
    // the font and pictures are loaded just once.
    static Looks looks;
    return looks;
}

// Puts one canvas in a new engine for each test. Widgets are told apart in the finished triangles
// by their colour, so each test gives them distinct ones.
class UiDrawingTest : public ::testing::Test {
  protected:
    UiDrawingTest() { canvas = e.CreateObject("Canvas")->AddComponent<engine::Canvas>(); }

    // Without a parent the image goes straight onto the canvas. `size` is a size delta, so once
    // the anchors are stretched it is added to the parent's size.
    engine::Image* Image(const std::string& name, Vec2 size, engine::Color colour,
                         engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.CreateObject(name, parent ? parent : &canvas->gameObject());
        o->AddComponent<engine::UiRect>()->SetSizeDelta(size);
        auto* image = o->AddComponent<engine::Image>();
        image->color = colour;
        return image;
    }
    // The list is new each time but `drawing` lives as long as the test, so repeated calls also
    // check that it follows changes made since the last one.
    render::DrawList Collect() {
        render::DrawList list;
        drawing.Collect(e, kViewport, list);
        return list;
    }
    // The screen box of the triangles of one colour; empty when none has it.
    static engine::Rect Box(const render::DrawList& list, engine::Color c) {
        // The box starts inside out, so the first matching vertex sets both corners. With no match
        // it stays that way, its minimum above its maximum.
        engine::Rect box{Vec2(1e9f), Vec2(-1e9f)};
        for (const render::UiVertex& v : list.ui)
            if (v.colour[0] == c.r && v.colour[1] == c.g && v.colour[2] == c.b) {
                box.min = glm::min(box.min, Vec2(v.x, v.y));
                box.max = glm::max(box.max, Vec2(v.x, v.y));
            }
        return box;
    }
    // Counts vertices, not triangles: a plain image is two triangles and gives 6. Colours are
    // compared exactly and alpha is ignored.
    static int Count(const render::DrawList& list, engine::Color c) {
        int n = 0;
        for (const render::UiVertex& v : list.ui)
            n += v.colour[0] == c.r && v.colour[1] == c.g && v.colour[2] == c.b;
        return n;
    }

    engine::Engine e; // a 1080x1920 screen: screen pixels are reference pixels
    engine::Canvas* canvas = nullptr;
    render::UiDrawing drawing{TheLooks().font, TheLooks().pictures, TheLooks().atlas,
                              [](const std::string&) {}};
};

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(UiDrawingTest, WhatChangesBetweenFramesIsDrawnAsItStandsAtDrawingTime) {
    engine::Image* panel = Image("Panel", {400, 200}, kRed);
    engine::Image* fill = Image("Fill", {-20, -20}, kGreen, &panel->gameObject());
    auto* fillRect = fill->gameObject().uiRect();
    fillRect->SetAnchors({0, 0}, {1, 1}); // the panel's size less 10 on each side
    e.Step(engine::Engine::kFixedFrame);

    render::DrawList list = Collect();
    // A 400 by 200 panel centred on the 1080 by 1920 screen spans 540 - 200 = 340 to 740 across
    // and 960 - 100 = 860 to 1060 down. The fill lies 10 inside each edge.
    EXPECT_EQ(Box(list, kRed).min, Vec2(340, 860));
    EXPECT_EQ(Box(list, kRed).max, Vec2(740, 1060));
    EXPECT_EQ(Box(list, kGreen).min, Vec2(350, 870));
    EXPECT_EQ(Count(list, kRed), 6);

    // The parent grows with no frame between: its stretched child follows at once.
    panel->gameObject().uiRect()->SetSizeDelta({600, 200});
    list = Collect();
    // The panel is now 600 wide, from 240 to 840, so the fill runs from 250 to 830. No Step comes
    // before this Collect, so the layout must be worked out while drawing.
    EXPECT_EQ(Box(list, kGreen).min, Vec2(250, 870));
    EXPECT_EQ(Box(list, kGreen).max, Vec2(830, 1050));

    // A widget added to an object already drawn shows; one destroyed goes.
    auto* label = panel->gameObject().AddComponent<engine::Text>();
    label->text = "Hello";
    label->color = kBlue;
    // The number of vertices depends on the glyphs, so the test asks only that there are some.
    EXPECT_GT(Count(Collect(), kBlue), 0);
    // Destroys the Image component and not its object, so the label on the same object must still
    // be drawn, and without a Step in between.
    e.Destroy(panel);
    list = Collect();
    EXPECT_EQ(Count(list, kRed), 0);
    EXPECT_GT(Count(list, kBlue), 0);

    // Moved under an object without a rectangle, the child keeps only its own size.
    engine::GameObject* loose = e.CreateObject("Loose", &canvas->gameObject());
    fill->gameObject().transform().SetParent(loose, false);
    // With no parent rectangle to add to, the size delta of -20 by -20 is the whole size.
    EXPECT_EQ(Count(Collect(), kGreen), 0); // a negative size covers nothing
    fillRect->SetSizeDelta({50, 30});
    list = Collect();
    EXPECT_EQ(Box(list, kGreen).max - Box(list, kGreen).min, Vec2(50, 30));
}

TEST_F(UiDrawingTest, CanvasesDrawInSortingOrderAndAHiddenTreeDrawsNothing) {
    Image("Under", {100, 100}, kRed);
    engine::Canvas* top = e.CreateObject("Top")->AddComponent<engine::Canvas>();
    Image("Over", {100, 100}, kGreen, &top->gameObject());
    top->sortingOrder = -1; // made later, drawn first
    render::DrawList list = Collect();
    ASSERT_EQ(list.ui.size(), 12u);
    // Triangles are drawn in list order, so the canvas with the lower sorting order fills the
    // front of the list and the other covers it.
    EXPECT_EQ(list.ui.front().colour[1], 1.0f);
    EXPECT_EQ(list.ui.back().colour[0], 1.0f);

    canvas->gameObject().SetActive(false);
    list = Collect();
    EXPECT_EQ(Count(list, kRed), 0);
    EXPECT_EQ(Count(list, kGreen), 6);
}

// A burst of `count` from an object at `at`, flown for a few frames.
engine::ParticleEmitter* Sparks(engine::Engine& e, Vec3 at, int count, engine::Color colour,
                                engine::GameObject* parent = nullptr) {
    // Without a parent the burst belongs to the world; with one it is meant for a canvas and gets
    // a rectangle.
    engine::GameObject* o = e.CreateObject("Sparks", parent);
    o->transform().localPosition = at;
    if (parent)
        o->AddComponent<engine::UiRect>();
    auto* emitter = o->AddComponent<engine::ParticleEmitter>();
    emitter->count = count;
    emitter->speed = 0; // they stay where they are born
    // Start and end are equal for size and colour, so the checks do not depend on how old a
    // particle is when the list is collected.
    emitter->sizeStart = emitter->sizeEnd = 10;
    emitter->colourStart = emitter->colourEnd = colour;
    return emitter;
}

TEST_F(SceneDrawingTest, ParticlesInTheWorldAreSquaresFacingTheCameraAndThoseOnCanvasesAreNot) {
    Sparks(e, {1, 2, 3}, 5, {1, 0.5f, 0, 1});
    engine::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Sparks(e, {0, 0, 0}, 7, {0, 1, 0, 1}, canvas);
    e.Step(engine::Engine::kFixedFrame);
    render::DrawList list = Collect();
    // Five particles of two triangles each. The seven on the canvas would add 42 more vertices if
    // they were listed here.
    ASSERT_EQ(list.particles.size(), 5u * 6);
    // In each square the two doubled vertices are opposite corners, so the mean of all 30 vertices
    // is still the centre. With speed 0 that is where the emitter stands.
    engine::Vec3 centre(0);
    for (const render::ParticleVertex& v : list.particles) {
        centre += Vec3(v.position[0], v.position[1], v.position[2]);
        EXPECT_EQ(v.colour[1], 0.5f);
    }
    EXPECT_LT(glm::length(centre / 30.0f - Vec3(1, 2, 3)), 1e-4f);
    // The camera looks along +z unturned: a square spans x and y, 10 across.
    const render::ParticleVertex& lo = list.particles[0];
    // Vertices 0 and 2 are opposite corners of the first square. Equal z shows it is flat towards
    // the camera.
    const render::ParticleVertex& hi = list.particles[2];
    EXPECT_FLOAT_EQ(hi.position[0] - lo.position[0], 10);
    EXPECT_FLOAT_EQ(hi.position[1] - lo.position[1], 10);
    EXPECT_FLOAT_EQ(hi.position[2], lo.position[2]);

    list.Clear();
    EXPECT_TRUE(list.particles.empty());
}

TEST_F(SceneDrawingTest, HairCardsAreListedInTheWorldSkippingCornersThatNameNoVertex) {
    engine::GameObject* part = e.CreateObject("Part");
    part->transform().localPosition = {0, 2, 0};
    auto* hair = part->AddComponent<engine::HairCards>();
    engine::Mesh cards;
    cards.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    cards.colors = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    // The last triangle names vertex 9 of a mesh with four. Only that corner is dropped: two whole
    // triangles and the two corners left make the 8 vertices expected below.
    cards.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 9};
    hair->SetCards(std::move(cards));
    e.Step(engine::Engine::kFixedFrame);
    render::DrawList list = Collect();
    ASSERT_EQ(list.hair.size(), 8u);
    // Vertex 2 at (1, 1, 0) is moved by the part's (0, 2, 0), so the list holds world positions.
    EXPECT_EQ(Vec3(list.hair[2].position[0], list.hair[2].position[1], list.hair[2].position[2]),
              Vec3(1, 3, 0));
    EXPECT_EQ(list.hair[2].colour[1], 1.0f);
    part->SetActive(false);
    EXPECT_TRUE(Collect().hair.empty());
}

TEST_F(UiDrawingTest, ParticlesOnACanvasAreDrawnWithTheInterfaceWhereTheyFly) {
    const engine::Color orange{1, 0.5f, 0, 1};
    engine::ParticleEmitter* sparks = Sparks(e, {100, -200, 0}, 4, orange, &canvas->gameObject());
    e.Step(engine::Engine::kFixedFrame);
    render::DrawList list = Collect();
    // Four particles of 6 vertices each. They do not move apart, so the box around them all is a
    // single square of 10 by 10.
    EXPECT_EQ(Count(list, orange), 4 * 6);
    const engine::Rect box = Box(list, orange);
    EXPECT_EQ((box.min + box.max) / 2.0f, Vec2(540 + 100, 960 - 200)); // from the centre
    EXPECT_EQ(box.max - box.min, Vec2(10, 10));

    sparks->enabled = false;
    EXPECT_EQ(Count(Collect(), orange), 0);
}

} // namespace
