/*
 * Checks the mapping between world points and screen pixels in both directions, and the choice of
 * the main camera. The fixture takes its engine from a Harness and places each camera by a local
 * pose, so a parent can move, turn and scale it. One test compares pixels with points worked out
 * by hand, another sends points to the screen and back along a ray, and the rest cover which
 * camera is main and which views throw.
 */
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Harness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace {

// Compares by the distance between the points, so one tolerance covers the three axes together. A
// NaN in either vector fails, since no comparison with it is true.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class Cameras : public ::testing::Test {
  protected:
    Camera* MakeCamera(const std::string& name, Vec3 position, Quat rotation,
                       GameObject* parent = nullptr) {
        GameObject* o = e.CreateObject(name, parent);
        o->transform().localPosition = position;
        o->transform().localRotation = rotation;
        return o->AddComponent<Camera>();
    }

    Harness h;
    // Refers into the harness, so h has to stay declared above it: members are initialised in
    // order of declaration.
    Engine& e = h.engine();
};

TEST_F(Cameras, PixelsOfKnownPoints) {
    // Turned to look along +x: right is -z, up is +y.
    Camera* c = MakeCamera("camera", {1, 2, 3}, Euler(0, 90, 0));
    const Vec3 eye(1, 2, 3), forward(1, 0, 0), right(0, 0, -1), up(0, 1, 0);
    // Half of a 60 degree field of view: at depth d the picture reaches d * tan30 above and below
    // the axis, and aspect times that to each side.
    const float tan30 = std::tan(30 * kDegToRad);
    const float aspect = 1080.0f / 1920.0f;
    EXPECT_FLOAT_EQ(c->aspect(), aspect);
    // Pixels count from the bottom-left corner and z is the depth along forward. The last case
    // lies at depth 2, halfway from the centre to the right and bottom edges: x is 540 + 270 = 810
    // and y is 960 - 480 = 480.
    const struct {
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {eye + forward * 10.0f, {540, 960, 10}},
        {eye + forward * 10.0f + up * (10 * tan30), {540, 1920, 10}},
        {eye + forward * 4.0f - up * (4 * tan30), {540, 0, 4}},
        {eye + forward * 10.0f + right * (10 * tan30 * aspect), {1080, 960, 10}},
        {eye + forward * 2.0f + (right * aspect - up) * (2 * tan30 * 0.5f), {810, 480, 2}},
    };
    for (const auto& k : cases)
        ExpectNear(c->WorldToScreenPoint(k.world), k.screen, 1e-3f, "screen point");

    const Ray centre = c->ScreenPointToRay({540, 960});
    ExpectNear(centre.origin, eye + forward * 0.3f, 1e-5f, "origin on the near plane");
    ExpectNear(centre.direction, forward, 1e-6f, "direction");
    const Ray corner = c->ScreenPointToRay({0, 0});
    ExpectNear(corner.direction, glm::normalize(forward - (right * aspect + up) * tan30), 1e-6f,
               "bottom-left corner");

    // A landscape screen widens the view, not its height.
    e.screenSize = {1920, 1080};
    ExpectNear(c->WorldToScreenPoint(eye + forward * 10.0f + up * (10 * tan30)), {960, 1080, 10},
               1e-3f, "top edge, landscape");
    // The factor is evaluated from the left in float; 1920 / 1080 on its own would be integer
    // division and give 1.
    ExpectNear(c->WorldToScreenPoint(eye + forward * 10.0f + right * (10 * tan30 * 1920 / 1080)),
               {1920, 540, 10}, 1e-3f, "right edge, landscape");
}

TEST_F(Cameras, ScreenPointToRayPassesThroughThePointWorldToScreenPointGave) {
    GameObject* rig = e.CreateObject("rig");
    rig->transform().localPosition = {-3, 1, 2};
    rig->transform().localRotation = Euler(0, 40, 0);
    rig->transform().localScale = {2, 2, 2};
    const struct {
        const char* what;
        Camera* camera;
        float fieldOfView;
    } cameras[] = {
        {"at rest", MakeCamera("a", {0, 0, 0}, Identity()), 60},
        {"moved and turned", MakeCamera("b", {4, 7, -9}, Euler(25, -70, 10)), 60},
        {"looking down, narrow", MakeCamera("c", {0, 20, 0}, Euler(90, 0, 0)), 20},
        {"on a turned, scaled parent", MakeCamera("d", {1, 0, -1}, Euler(-10, 5, 0), rig), 100},
    };
    const Vec3 points[] = {{0, 0, 5}, {3, -2, 8}, {-4, 1, 1}, {10, 10, 10}, {-2, -7, 30}};
    for (const auto& k : cameras) {
        k.camera->fieldOfView = k.fieldOfView;
        const Transform& t = k.camera->transform();
        for (const Vec3& p : points) {
            const Vec3 screen = k.camera->WorldToScreenPoint(p);
            // Measured along the camera's forward, not from eye to point: the camera at rest sees
            // {3, -2, 8} at depth 8, though it is about 8.8 away.
            const float depth = glm::dot(p - t.position(), t.forward());
            if (depth <= 0)
                continue; // behind this camera
            SCOPED_TRACE(testing::Message()
                         << k.what << ", point " << p.x << " " << p.y << " " << p.z);
            EXPECT_NEAR(screen.z, depth, 1e-4f);
            const Ray ray = k.camera->ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-6f);
            EXPECT_NEAR(glm::dot(ray.origin - t.position(), t.forward()), k.camera->nearClipPlane,
                        1e-4f);
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0);
            // The direction has unit length, so along is a distance. The tolerance grows with the
            // point's distance, as float error does.
            ExpectNear(ray.GetPoint(along), p, 1e-4f * glm::length(p - t.position()),
                       "ray passes through the point");
            // And back: every point of the ray shows at the same pixel.
            const Vec3 back = k.camera->WorldToScreenPoint(ray.GetPoint(along * 0.5f + 1));
            EXPECT_NEAR(back.x, screen.x, 0.01f);
            EXPECT_NEAR(back.y, screen.y, 0.01f);
        }
    }
}

TEST_F(Cameras, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(e), nullptr);
    MakeCamera("untagged", {}, Identity());
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera* hidden = MakeCamera("hidden", {}, Identity());
    hidden->gameObject().tag = "MainCamera";
    hidden->gameObject().SetActive(false);
    Camera* disabled = MakeCamera("disabled", {}, Identity());
    disabled->gameObject().tag = "MainCamera";
    disabled->enabled = false;
    GameObject* other = e.CreateObject("tagged, no camera");
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera* main = MakeCamera("main", {}, Identity());
    main->gameObject().tag = "MainCamera";
    Camera* second = MakeCamera("second", {}, Identity());
    second->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(e), main);
    // This camera was made before main, so once active it comes first: creation order decides, not
    // the moment of activation.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(e), hidden);
}

TEST_F(Cameras, ImpossibleViewsAreRefused) {
    Camera* c = MakeCamera("camera", {}, Identity());
    // NaN is neither at or below 0 nor at or above 180, so a check made of those two comparisons
    // alone would let it through.
    for (float fov : {0.0f, 180.0f, -5.0f, std::nanf("")}) {
        c->fieldOfView = fov;
        EXPECT_THROW(c->ScreenPointToRay({1, 1}), std::invalid_argument) << fov;
        EXPECT_THROW(c->WorldToScreenPoint({0, 0, 1}), std::invalid_argument) << fov;
    }
    // Back to a good angle, so that only the zero screen height can cause the next throw.
    c->fieldOfView = 60;
    e.screenSize = {1080, 0};
    EXPECT_THROW(c->ScreenPointToRay({1, 1}), std::invalid_argument);
}

} // namespace
