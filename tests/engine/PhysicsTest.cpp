/*
 * Checks ray casts and rigid bodies by building small scenes, changing them through their objects
 * and components, and comparing what a cast hits or where a body ends up with values worked out by
 * hand. PhysicsScene supplies a harness, its engine and a camera at the origin, and Bodies adds a
 * ground and a crate to that. A cast must see a moved, resized or hidden collider at once, without
 * a step in between, while a destroyed one goes only with the next step. Bodies move only as
 * frames are stepped, 60 to the second. The last two tests build their own harness, to cover a
 * scene loaded from a file and several engines one after another.
 */
#include "engine/Physics.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"
#include "engine/Tweens.h"

#include "support/ScratchPath.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace {

// The fall and jump heights below are computed from this, so it has to agree with the gravity of
// the engine's world.
constexpr float kGravity = 9.81f;

// Compares by the length of the difference, so the tolerance bounds the whole vector and not each
// coordinate.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A scene with a camera at the origin looking along +z, and boxes to put in front of it.
class PhysicsScene : public ::testing::Test {
  protected:
    PhysicsScene() {
        GameObject* o = e.CreateObject("camera");
        camera = o->AddComponent<Camera>();
    }

    // The position is relative to the parent when there is one. The size goes to the collider and
    // the object's scale stays as it was, so tests can vary the two separately.
    GameObject* Box(const std::string& name, Vec3 position, int layer = 0, Vec3 size = Vec3(1),
                    GameObject* parent = nullptr) {
        GameObject* o = e.CreateObject(name, parent);
        o->layer = layer;
        o->transform().localPosition = position;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    // The name of what a ray from the camera through `pixel` hits first, or "none".
    std::string HitAt(Vec2 pixel, std::uint32_t mask = Physics::kAllLayers) {
        // The mask has one bit for each layer: bit n lets the ray hit colliders on layer n.
        auto hit = e.physics().Raycast(camera->ScreenPointToRay(pixel), Physics::kInfinity, mask);
        return hit ? hit->gameObject->name : "none";
    }
    // The same through the pixel where a world point shows.
    std::string HitThrough(Vec3 world, std::uint32_t mask = Physics::kAllLayers) {
        // The conversion to Vec2 drops the depth, as a ray needs only the pixel.
        return HitAt(Vec2(camera->WorldToScreenPoint(world)), mask);
    }

    // The order of these members matters. They are initialised as declared and before the
    // constructor's body, so the harness must come before the reference to its engine, and the
    // engine before the screen centre read from it.
    Harness h;
    Engine& e = h.engine();
    Camera* camera = nullptr;
    const Vec2 centre = e.screenSize * 0.5f;
};

// --- ray casts

TEST_F(PhysicsScene, RayFromTheCameraHitsTheNearestColliderOnly) {
    // Made before the near box, so that a cast returning the first collider created would fail.
    Box("far", {0, 0, 10});
    GameObject* near = Box("near", {0, 0, 5});
    Box("aside", {3, 0, 5});
    EXPECT_EQ(HitAt(centre), "near");
    EXPECT_EQ(HitThrough({3, 0, 5}), "aside");
    EXPECT_EQ(HitThrough({0, 3, 5}), "none");

    const Ray ray = camera->ScreenPointToRay(centre);
    auto hit = e.physics().Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->gameObject.get(), near);
    // The near face is at z = 5 - 0.5 = 4.5. The distance counts from the ray's own origin, which
    // need not be the camera's position, hence the subtraction.
    EXPECT_NEAR(hit->distance, 4.5f - ray.origin.z, 1e-4f);
    ExpectNear(hit->point, {0, 0, 4.5f}, 1e-4f, "point");
    ExpectNear(hit->normal, {0, 0, -1}, 1e-4f, "normal");

    // From behind, the far box is the nearest; a short ray reaches nothing.
    hit = e.physics().Raycast(Vec3(0, 0, 20), Vec3(0, 0, -2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "far");
    // From z = 20 to the far box's back face at 10.5 is 9.5. The direction has length 2, so this
    // also shows that distances are in world units and not in multiples of the direction, which
    // would give 4.75.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    ExpectNear(hit->normal, {0, 0, 1}, 1e-4f, "normal from behind");
    // The face at 4.5 lies between the two lengths, 4.4 and 4.6, so the limit is tested closely
    // from both sides.
    EXPECT_FALSE(e.physics().Raycast(Vec3(0), Vec3(0, 0, 1), 4.4f));
    EXPECT_TRUE(e.physics().Raycast(Vec3(0), Vec3(0, 0, 1), 4.6f));
}

TEST_F(PhysicsScene, OnlyCollidersOnLayersInTheMaskAreHit) {
    Box("room object", {0, 0, 5}, 10);
    Box("attachment point", {0, 0, 8}, 8);
    Box("wall", {0, 0, 12}, 0);
    Box("top layer", {0, 0, 15}, 31);
    // 256 is bit 8 and 1024 is bit 10. With both set the nearer box, at z = 5, wins. Layer 31
    // needs an unsigned shift, as it uses the top bit of the mask.
    const struct {
        std::uint32_t mask;
        const char* hit;
    } cases[] = {
        {256, "attachment point"},   {1024, "room object"},
        {256 | 1024, "room object"}, {1, "wall"},
        {1u << 31, "top layer"},     {Physics::kAllLayers, "room object"},
        {1u << 3, "none"},           {0, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitAt(centre, c.mask), c.hit) << "mask " << c.mask;
}

TEST_F(PhysicsScene, InactiveObjectsAndDisabledCollidersAreNeverHit) {
    GameObject* holder = e.CreateObject("holder");
    GameObject* near = Box("near", {0, 0, 5}, 0, Vec3(1), holder);
    Box("far", {0, 0, 10});
    auto* collider = near->GetComponent<BoxCollider>();
    const struct {
        const char* what;
        // Takes whether the collider should be hit, so all three ways of hiding it run through the
        // same steps.
        std::function<void(bool)> show;
    } cases[] = {
        {"object inactive", [&](bool on) { near->SetActive(on); }},
        {"parent inactive", [&](bool on) { holder->SetActive(on); }},
        {"collider disabled", [&](bool on) { collider->enabled = on; }},
    };
    for (const auto& c : cases) {
        c.show(false);
        // Cast straight after the change, before any frame has run: the physics world must take up
        // the new state for the cast itself. The cast after the step then shows that a frame does
        // not bring the collider back.
        EXPECT_EQ(HitAt(centre), "far") << c.what;
        h.Step();
        EXPECT_EQ(HitAt(centre), "far") << c.what << ", a frame later";
        c.show(true);
        EXPECT_EQ(HitAt(centre), "near") << c.what << ", shown again";
    }

    // A collider on an object made inactive is not hit until the object is first shown.
    GameObject* hidden = e.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->transform().localPosition = {0, 0, 2};
    hidden->AddComponent<BoxCollider>();
    // The hidden box is centred at z = 2, in front of the near one, so it would be the first hit
    // if its collider counted.
    EXPECT_EQ(HitAt(centre), "near");
    hidden->SetActive(true);
    EXPECT_EQ(HitAt(centre), "hidden");
}

TEST_F(PhysicsScene, CollidersAreHitWhereTheirObjectsAreNow) {
    const struct {
        const char* what;
        std::function<void(GameObject*)> change;
        // The expected distance is to the face the ray meets, so a change of size or scale shows
        // in it as well as a change of place.
        float distance; // along +z from the origin; 0: no hit
        // Left at zero where the normal is not to be checked.
        Vec3 normal;
    } cases[] = {
        {"as made", [](GameObject*) {}, 9.5f, {0, 0, -1}},
        {"moved nearer",
         [](GameObject* o) {
             o->transform().SetPosition({0, 0, 6});
         },
         5.5f,
         {0, 0, -1}},
        {"moved aside",
         [](GameObject* o) {
             o->transform().SetPosition({3, 0, 10});
         },
         0,
         {}},
        {"turned about x", [](GameObject* o) { o->transform().localRotation = Euler(30, 0, 0); },
         10 - 0.5f / std::cos(30 * kDegToRad), Euler(30, 0, 0) * Vec3(0, 0, -1)},
        {"turned edge on about y",
         [](GameObject* o) {
             // Turned by 45 degrees the box meets the ray with an edge, sqrt(0.5) or about 0.707
             // from its centre, so the distance is about 9.293. Two faces meet there and either
             // normal would do, so none is given.
             o->transform().Rotate({0, 45, 0});
         },
         10 - std::sqrt(0.5f),
         {}},
        {"scaled",
         [](GameObject* o) {
             // Half of 4 is 2, so the face moves from 9.5 to 8.
             o->transform().localScale = {4, 4, 4};
         },
         8,
         {0, 0, -1}},
        {"resized",
         [](GameObject* o) {
             // Half of 6 is 3, which puts the face at 10 - 3 = 7 with the scale left alone.
             o->GetComponent<BoxCollider>()->size = {1, 1, 6};
         },
         7,
         {0, 0, -1}},
        {"centre shifted and scaled",
         [](GameObject* o) {
             // The centre is scaled along with the size: it lies at 10 - 1 * 2 = 8, and half the
             // doubled box is 1, so the face is at 7.
             o->GetComponent<BoxCollider>()->center = {0, 0, -1};
             o->transform().localScale = {2, 2, 2};
         },
         7,
         {0, 0, -1}},
        {"parented under a turned, scaled parent",
         [this](GameObject* o) {
             GameObject* p = e.CreateObject("parent");
             p->transform().localPosition = {0, 0, 20};
             p->transform().localRotation = Euler(0, 180, 0);
             // The half turn makes the child's +z point back towards the origin: 20 - 5 * 2 = 10.
             // The box is 2 deep at this scale, so its face is at 9.
             p->transform().localScale = {2, 2, 2};
             o->transform().SetParent(p, false);
             o->transform().localPosition = {0, 0, 5}; // world (0, 0, 10), twice the size
         },
         9,
         {0, 0, -1}},
        {"parent moved after",
         [this](GameObject* o) {
             GameObject* p = e.CreateObject("parent");
             o->transform().SetParent(p, true);
             // The step and the cast let the physics world settle on the old pose first. Then only
             // the parent moves, so the child's collider must follow although nothing on the child
             // was set.
             h.Step();
             EXPECT_TRUE(e.physics().Raycast(Vec3(0), Vec3(0, 0, 1)));
             // Lifts the box to between y = 2.5 and 3.5, clear of the ray along y = 0.
             p->transform().localPosition = {0, 3, 0};
         },
         0,
         {}},
        {"tweened nearer",
         [this](GameObject* o) {
             e.tweens().Move(o, {0, 0, 4}, 0.5f);
             // Runs past the end of the half-second tween, so the box stands at z = 4 with its
             // face at 3.5.
             h.StepSeconds(1);
         },
         3.5f,
         {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = Box("box", {0, 0, 10});
        EXPECT_TRUE(e.physics().Raycast(Vec3(0), Vec3(0, 0, 1))); // Bullet has the first pose
        c.change(o);
        auto hit = e.physics().Raycast(Vec3(0), Vec3(0, 0, 1));
        if (c.distance == 0) {
            EXPECT_FALSE(hit);
        } else if (!hit) {
            ADD_FAILURE() << "no hit";
        } else {
            // Reached only with a hit in hand, since the branch before it has dealt with a missing
            // one and lets the later cases run.
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            if (c.normal != Vec3(0))
                ExpectNear(hit->normal, c.normal, 1e-3f, "normal");
        }
        // Some cases put the box under a parent they made. Destroying the parent takes the box
        // with it and leaves nothing for the next case.
        e.Destroy(o->transform().parent() ? o->transform().parent() : o);
        // Destruction takes effect with the frame. Without this step the old box would still be
        // hit in the next case.
        h.Step();
    }
}

TEST_F(PhysicsScene, CollidersAddedAndDestroyedAtRunTime) {
    GameObject* far = Box("far", {0, 0, 10});
    GameObject* late = e.CreateObject("late");
    late->transform().localPosition = {0, 0, 5};
    struct AddsCollider : Component {
        // The flag limits this to one collider, however many frames run. Adding it from an update
        // tests a change made while a frame is under way.
        void OnUpdate() override {
            if (!added)
                gameObject().AddComponent<BoxCollider>();
            added = true;
        }
        bool added = false;
    };
    late->AddComponent<AddsCollider>();
    // No frame has run yet, so the update has not added its collider.
    EXPECT_EQ(HitAt(centre), "far");
    h.Step();
    EXPECT_EQ(HitAt(centre), "late");

    // A destroyed collider is still hit in the frame it was marked, and gone after it.
    e.Destroy(late->GetComponent<BoxCollider>());
    EXPECT_EQ(HitAt(centre), "late");
    h.Step();
    EXPECT_EQ(HitAt(centre), "far");

    GameObject* child = Box("child", {0, 0, 0}, 0, Vec3(1), far);
    // Three units before the parent at z = 10, so the child is at z = 7 and hides it.
    child->transform().localPosition = {0, 0, -3};
    EXPECT_EQ(HitAt(centre), "child");
    // Takes the child along, so the cast after the step finds neither of them.
    e.Destroy(far);
    h.Step();
    EXPECT_EQ(HitAt(centre), "none");
}

TEST_F(PhysicsScene, BadArgumentsAreRefusedWithAMessage) {
    GameObject* o = Box("box", {0, 0, 5});
    // A zero vector has no direction to cast in.
    EXPECT_THROW(e.physics().Raycast(Vec3(0), Vec3(0)), std::invalid_argument);
    EXPECT_THROW(e.physics().Raycast(Vec3(0), Vec3(0, 0, 1), std::nanf("")), std::invalid_argument);
    // Setting the layer is not what throws; the cast is. The mask has 32 bits, so 31 is the last
    // layer it can name.
    o->layer = 32;
    try {
        e.physics().Raycast(Vec3(0), Vec3(0, 0, 1));
        ADD_FAILURE() << "a layer beyond 31 was accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "object 'box' has layer 32; layers are 0 to 31");
    }
    // Put back into range so that the errors expected below come from the bodies and not from the
    // layer.
    o->layer = 0;
    auto* body = o->AddComponent<Rigidbody>();
    // Announced before the call that causes it. The second body is refused while the first, held
    // in body, stays in use.
    h.ExpectLoggedError("Rigidbody on 'box' threw from OnCreate: object 'box' already has a "
                        "Rigidbody");
    o->AddComponent<Rigidbody>();
    // An impulse is divided by the mass, so zero cannot give a velocity.
    body->mass = 0;
    EXPECT_THROW(body->AddForce({0, 1, 0}), std::invalid_argument);
    // The frame goes on without physics, and says why.
    h.ExpectLoggedError("the physics step failed: Rigidbody on 'box': mass must be positive");
    // Kept to show that a failed physics step leaves the crate exactly where it was, although it
    // has a body and nothing under it.
    const Vec3 before = o->transform().position();
    h.Step();
    EXPECT_EQ(o->transform().position(), before);
}

// --- bodies

// A ground whose top is at y = 0 and a one-unit crate standing above it.
class Bodies : public PhysicsScene {
  protected:
    Bodies() {
        ground = Box("ground", {0, -0.5f, 0}, 0, {40, 1, 40});
        crate = Box("crate", {0, 3, 0});
    }
    // Holds for boxes one unit high that stand upright and unscaled, as half a unit is taken off
    // the centre.
    float Bottom(GameObject* o) const { return o->transform().position().y - 0.5f; }

    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(Bodies, BodyAddedAtRunTimeFallsUnderGravityAndComesToRestOnTheGround) {
    h.Step(10);
    EXPECT_EQ(crate->transform().position().y, 3) << "a collider without a body stays put";
    auto* body = crate->AddComponent<Rigidbody>();
    // Half a second of free fall: the speed reaches about 4.9 and the crate drops about 1.23 from
    // y = 3, so it is still well above the ground when measured.
    h.Step(30);
    const float t = 0.5f;
    EXPECT_NEAR(body->velocity.y, -kGravity * t, 0.01f * kGravity * t);
    // The tolerance leaves room for stepping in whole frames, which differs from the exact curve
    // by about g t dt / 2 = 0.04.
    EXPECT_NEAR(crate->transform().position().y, 3 - 0.5f * kGravity * t * t, 0.05f);
    h.StepSeconds(3);
    EXPECT_NEAR(Bottom(crate), 0, 0.01f);
    EXPECT_LT(glm::length(body->velocity), 0.01f);
    EXPECT_LT(Angle(crate->transform().rotation(), Identity()), 1.0f);
    EXPECT_EQ(ground->transform().position(), Vec3(0, -0.5f, 0));
}

// More resting contacts than the world's pools start with: the rest come from the heap.
TEST_F(Bodies, MoreCratesThanThePoolsHoldAllComeToRest) {
    std::vector<GameObject*> crates;
    for (int i = 0; i < 300; ++i) {
        // Twenty to a row and two units apart, so the crates do not touch each other. The
        // outermost are at x = -19 and 19 and reach to 19.5, just inside the ground's edge at 20.
        GameObject* o =
            Box("crate " + std::to_string(i), {-19 + (i % 20) * 2.0f, 1.5f, -15 + (i / 20) * 2.0f});
        o->AddComponent<Rigidbody>();
        crates.push_back(o);
    }
    h.StepSeconds(3);
    for (GameObject* o : crates)
        ASSERT_NEAR(Bottom(o), 0, 0.01f) << o->name;
}

TEST_F(Bodies, ImpulsesChangeTheVelocityByImpulseOverMass) {
    crate->transform().localPosition = {0, 0.5f, 0};
    auto* body = crate->AddComponent<Rigidbody>();
    body->mass = 2;
    // The impulse that follows must therefore wake the body as well as change its velocity.
    h.StepSeconds(5); // long enough for Bullet to put it to sleep
    body->AddForce({0, 8, 0});
    // 8 / 2 = 4, and it can be read at once, before any step.
    EXPECT_EQ(body->velocity, Vec3(0, 4, 0));
    float peak = 0;
    // The flight up and down takes 2 * 4 / 9.81, about 0.82 seconds, so 60 frames cover the peak
    // and the landing.
    for (int i = 0; i < 60; ++i) {
        h.Step();
        peak = std::max(peak, Bottom(crate));
    }
    // v^2 / 2g, less about v dt / 2 that stepping at 60 frames a second loses.
    EXPECT_NEAR(peak, 4 * 4 / (2 * kGravity), 0.05f);
    EXPECT_NEAR(Bottom(crate), 0, 0.01f) << "landed again";

    body->AddForce({6, 0, 0});
    EXPECT_NEAR(body->velocity.x, 3, 1e-4f);
    h.Step();
    // One frame at a speed of 3 covers 0.05, and friction takes a little off that.
    EXPECT_GT(crate->transform().position().x, 0.04f);
    EXPECT_LT(body->velocity.x, 3) << "friction with the ground slows it";
}

TEST_F(Bodies, BodyWithCollidersOnItsChildrenLandsOnThem) {
    // A part under an enemy, with a small point below it, as body parts fall when a battle is won.
    GameObject* enemy = e.CreateObject("enemy");
    enemy->transform().localPosition = {5, 4, 0};
    enemy->transform().localScale = {2, 2, 2};
    // Local x = 1 under a parent scaled by 2 puts the part at world (7, 4, 0), which is why its
    // point is expected at x = 7 below.
    GameObject* part = e.CreateObject("part", enemy);
    part->transform().localPosition = {1, 0, 0};
    GameObject* point = Box("point", {0, -0.5f, 0}, 8, Vec3(0.2f), part);
    // The point's collider first goes through a frame without a body. The body added to its parent
    // object next has to take over a collider that already exists.
    h.Step();
    part->AddComponent<Rigidbody>();
    h.StepSeconds(3);
    // Falling moves the part in the world, but it must neither leave its parent nor drag the
    // parent along.
    EXPECT_EQ(part->transform().parent(), enemy);
    EXPECT_EQ(enemy->transform().position(), Vec3(5, 4, 0));
    const Vec3 p = point->transform().position();
    EXPECT_NEAR(p.y - 0.2f, 0, 0.02f) << "its point (0.4 high at this scale) stands on the ground";
    EXPECT_NEAR(p.x, 7, 0.05f);
    // 256 picks layer 8, so only the point can be hit and not the ground on layer 0. It also shows
    // that a collider under a body keeps its own object and layer. Its top is at 0.4.
    auto hit = e.physics().Raycast(p + Vec3(0, 5, 0), Vec3(0, -1, 0), Physics::kInfinity, 256);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), point);
    EXPECT_NEAR(hit->point.y, 0.4f, 0.02f);
}

TEST_F(Bodies, MovedFromCodeTheBodyCarriesOnFromThere) {
    auto* body = crate->AddComponent<Rigidbody>();
    h.Step(20);
    // Set in the middle of the fall. The body must take this as its new place and not write its
    // old one back over it.
    crate->transform().SetPosition({4, 2, 0});
    h.StepSeconds(2);
    EXPECT_NEAR(crate->transform().position().x, 4, 0.01f);
    EXPECT_NEAR(Bottom(crate), 0, 0.01f);
    body->velocity = {0, 5, 0};
    // After a sixth of a second the crate is at about 5 / 6 - 0.14 = 0.7, so the bound of 0.4
    // leaves a margin.
    h.Step(10);
    EXPECT_GT(Bottom(crate), 0.4f) << "a velocity set from code launches it";
}

TEST_F(Bodies, WhatTheBodyRestsOnCanGoAway) {
    auto* body = crate->AddComponent<Rigidbody>();
    h.StepSeconds(4); // at rest, asleep
    ASSERT_NEAR(Bottom(crate), 0, 0.01f);
    // The crate is asleep, so losing its support has to wake it or it would hang in the air.
    ground->GetComponent<BoxCollider>()->enabled = false;
    h.StepSeconds(1);
    EXPECT_LT(Bottom(crate), -1) << "a disabled collider holds nothing up";

    // An inactive body stays where it is; back again, it carries on falling.
    crate->SetActive(false);
    const float y = crate->transform().position().y;
    h.Step(10);
    // Compared exactly: an inactive body must not move at all.
    EXPECT_EQ(crate->transform().position().y, y);
    crate->SetActive(true);
    h.Step(10);
    EXPECT_LT(crate->transform().position().y, y);

    // Without its body the crate stops, and is an obstacle where it stopped.
    e.Destroy(body);
    h.Step();
    // Read after the step in which the body goes, so that only later movement would count as a
    // difference.
    const Vec3 stopped = crate->transform().position();
    h.Step(10);
    EXPECT_EQ(crate->transform().position(), stopped);
    auto hit = e.physics().Raycast(stopped + Vec3(0, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), crate);
}

// A ground that breathes, resized a little every frame as a part in a battle is, keeps
// holding up what rests on it, and lets it fall once it shrinks out from under it.
TEST_F(Bodies, WhatTheBodyRestsOnCanChangeSizeEveryFrame) {
    crate->AddComponent<Rigidbody>();
    h.StepSeconds(3);
    ASSERT_NEAR(Bottom(crate), 0, 0.01f);
    auto* floor = ground->GetComponent<BoxCollider>();
    for (int frame = 0; frame < 120; ++frame) {
        // The height stays between 0.95 and 1.05 about a fixed centre, so the top moves by at most
        // 0.025 either way. The crate may lag behind it but must not sink through.
        floor->size.y = 1 + 0.05f * std::sin(frame * 0.2f);
        h.Step();
        ASSERT_GT(Bottom(crate), -0.05f) << "frame " << frame;
    }
    floor->size = {0.2f, 1, 0.2f}; // a post too thin to stand on, off the crate's centre
    // The post now spans x = 0.35 to 0.55 under a crate spanning -0.5 to 0.5. It touches the edge
    // but not the crate's centre, so the crate tips off.
    ground->transform().localPosition.x = 0.45f;
    h.StepSeconds(2);
    EXPECT_LT(Bottom(crate), -1);
}

TEST_F(Bodies, BodiesWithoutGravityOrKinematicAreNotPulledDown) {
    auto* floating = crate->AddComponent<Rigidbody>();
    floating->useGravity = false;
    GameObject* pinned = Box("pinned", {3, 3, 0});
    pinned->AddComponent<Rigidbody>()->isKinematic = true;
    h.StepSeconds(1);
    // Exact equality, since without gravity or contact nothing may add even a small drift.
    EXPECT_EQ(crate->transform().position(), Vec3(0, 3, 0));
    EXPECT_EQ(pinned->transform().position(), Vec3(3, 3, 0));
    floating->useGravity = true;
    h.StepSeconds(2);
    EXPECT_NEAR(Bottom(crate), 0, 0.01f);

    // Moved from code into the crate, the kinematic box pushes it along.
    pinned->transform().SetPosition({-3, 0.5f, 0});
    // The box goes from x = -3 to 0 in steps of 0.05. Its face reaches the crate's at -0.5 after
    // about 40 frames, and the other 20 push the crate about one unit, well over the 0.5 asked
    // for.
    for (int i = 0; i < 60; ++i) {
        pinned->transform().localPosition.x += 0.05f;
        h.Step();
    }
    EXPECT_NEAR(pinned->transform().position().y, 0.5f, 1e-6f);
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST(PhysicsEngines, AuthoredSceneCastsThroughItsMainCameraAndDropsItsBodies) {
    const auto root = ScratchPath("physics-scene");
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the scene is loaded.
    std::ofstream(root / "scene.json") << R"({"kind": "Scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5}]},
        {"name": "Part", "layer": 8, "components": [
            {"type": "BoxCollider", "center": [0, 0, 1], "size": [2, 2, 2]}]},
        {"name": "Ground", "position": [0, -3, 0], "components": [
            {"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Crate", "position": [5, 2, 0], "components": [
            {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": true}]}
    ]})";
    Registry registry;
    // The scene names its components by type, so the types are registered before the content loads
    // it.
    RegisterEngineTypes(registry);
    Content content(registry, root);
    Harness h;
    Engine& e = h.engine();
    e.RegisterScene(0, content.LoadScene("scene.json"));
    e.LoadSceneNow(0);
    Camera* camera = Camera::main(e);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 40);
    auto hit =
        e.physics().Raycast(camera->ScreenPointToRay(e.screenSize * 0.5f), Physics::kInfinity, 256);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Part");
    // The part's collider is centred at z = 1 and 2 deep, so its face is at z = 0. The camera is
    // at -10 and the ray starts on its near plane, 0.5 further on, which leaves 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    h.StepSeconds(2);
    // The ground's top is at -3 + 0.5 = -2.5, and the crate's centre rests half a unit above it.
    EXPECT_NEAR(e.Find("Crate")->transform().position().y, -2, 0.01f);
    std::filesystem::remove_all(root);
}

TEST(PhysicsEngines, EachEngineHasItsOwnWorldAndTearsItDown) {
    // Harness and engine are destroyed at the end of each pass, with the crate and its body still
    // in the world, and the next pass starts from nothing.
    for (int run = 0; run < 3; ++run) {
        Harness h;
        Engine& e = h.engine();
        GameObject* ground = e.CreateObject("ground");
        ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
        GameObject* crate = e.CreateObject("crate");
        crate->transform().localPosition = {0, 3, 0};
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        // 20, 40 and 60 frames. The crate needs about 38 to fall the two units to the ground, so
        // the passes end in mid-air, just after landing and some time later.
        h.Step(20 * (run + 1)); // each run ends with the crate in a different state
        EXPECT_LT(crate->transform().position().y, 3);
        // Hitting this pass's crate shows that the cast goes to this engine's own world.
        auto hit = e.physics().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject.get(), crate) << "run " << run;
    }
}

} // namespace
