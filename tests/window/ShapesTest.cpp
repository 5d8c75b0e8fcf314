// The 3D shapes through the main camera: each at its projected point in its lit colour, a
// soft shadow under each creature, nothing of a switched-off shape.
#include "window/WindowFixture.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshShape.h"

#include <gtest/gtest.h>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::MeshShape* Shape(engine::Engine& e, const std::string& name, engine::MeshPrimitive kind,
                         Vec3 at, Vec3 size, engine::Vec4 colour) {
    engine::GameObject* o = e.CreateObject(name);
    o->transform().localPosition = at;
    auto* shape = o->AddComponent<engine::MeshShape>();
    shape->primitive = kind;
    shape->size = size;
    shape->colour = colour;
    return shape;
}

TEST(Shapes, EachShapeShowsAtItsPointAndACreatureCastsAShadow) {
    engine::Engine e;
    engine::GameObject* camera = e.CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 4, -8};
    camera->transform().localRotation = engine::Euler(25, 0, 0);
    engine::Camera* cam = camera->AddComponent<engine::Camera>();
    using P = engine::MeshPrimitive;
    Shape(e, "Ground", P::Box, {0, -0.5f, 0}, {20, 1, 20}, {0.8f, 0.8f, 0.8f, 1});
    Shape(e, "Red Box", P::Box, {-2.5f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    Shape(e, "Blue Capsule", P::Capsule, {2.5f, 1, 0}, {0.6f, 2, 0.6f}, {0.1f, 0.2f, 0.9f, 1});
    engine::MeshShape* heart =
        Shape(e, "Creature", P::Sphere, {0, 0.5f, 0}, {1, 1, 1}, {0.1f, 0.8f, 0.2f, 1});
    heart->castsShadow = true;
    Shape(e, "Hidden", P::Sphere, {0, 2.5f, 0}, {1, 1, 1}, {1, 0, 1, 1})->enabled = false;
    auto window = OpenWindow(e);
    ASSERT_TRUE(window->StepFrame());
    const Shot shot = Screenshot(*window, "shapes");
    auto at = [&](Vec3 world) {
        const Vec3 p = cam->WorldToScreenPoint(world);
        return shot.At({p.x, p.y});
    };
    const Vec3 box = at({-2.5f, 0.5f, 0}), capsule = at({2.5f, 1, 0}), sphere = at({0, 0.5f, 0});
    EXPECT_GT(box.r, 3 * box.g);
    EXPECT_GT(capsule.b, 3 * capsule.r);
    EXPECT_GT(sphere.g, 3 * sphere.r);
    // The capsule's ends stay round: its top, two radii below the top of its box, is drawn, the
    // corner of that box is not.
    EXPECT_GT(at({2.5f, 1.9f, 0}).b, 150);
    EXPECT_FALSE(Near(at({2.5f + 0.29f, 1.99f, -0.29f}), {0.1f, 0.2f, 0.9f}, 60));
    // The shadow darkens the ground in front of the creature, not far from it.
    const Vec3 shaded = at({0.2f, 0, -0.45f}), open = at({1.4f, 0, 0});
    EXPECT_LT(shaded.r + 25, open.r);
    // The switched-off shape draws nothing.
    const Vec3 sky = at({0, 2.5f, 0});
    EXPECT_TRUE(Near(sky, {0.53f, 0.70f, 0.82f}));
}

TEST(Shapes, OneOfNoKnownPrimitiveIsNotDrawn) {
    // A primitive number past the known ones (set in code or read unchecked) draws nothing
    // rather than reaching past the renderer's meshes.
    engine::Engine e;
    engine::GameObject* camera = e.CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -5};
    camera->AddComponent<engine::Camera>();
    Shape(e, "Unknown", engine::MeshPrimitive(7), {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    auto window = OpenWindow(e);
    ASSERT_TRUE(window->StepFrame());
    EXPECT_EQ(window->drawCalls(), 0);
}

} // namespace
