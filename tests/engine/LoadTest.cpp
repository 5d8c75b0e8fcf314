// Scene loads and template copies are all or nothing, and say what failed and why.
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/LoadGuard.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Counts its lifecycle calls in a shared tally; throws from OnCreate when armed.
struct Tally {
    int created = 0, updated = 0, destroyed = 0;
};
struct Part : Component {
    // An armed part may be given a null tally: OnCreate throws before using it, and a part that
    // was never created gets no OnDestroy.
    Part(Tally* t, bool armed = false) : tally(t), armed(armed) {}
    Tally* tally;
    bool armed;
    void OnCreate() override {
        if (armed)
            throw std::runtime_error("cannot start");
        ++tally->created;
    }
    void OnUpdate() override { ++tally->updated; }
    void OnDestroy() override { ++tally->destroyed; }
};

// Turns a failure into text that a test can compare. Without a LoadError it returns a marker that
// matches no expected message; an exception of another type passes through to the test.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const LoadError& e) {
        return e.what();
    }
    return "(no LoadError)";
}

class SceneLoads : public ::testing::Test {
  protected:
    // Each test starts with scene 0 loaded, that is with two objects: GameManager, which survives
    // scene loads, and Map, which does not.
    SceneLoads() {
        e.RegisterScene(
            0,
            [this](Engine& en) {
                GameObject* root = en.CreateObject("GameManager");
                root->AddComponent<Part>(&kept);
                en.KeepAcrossSceneLoads(root);
                en.CreateObject("Map")->AddComponent<Part>(&old);
            },
            "scenes/map.json");
        // Half built, then the builder fails.
        e.RegisterScene(1, [this](Engine& en) {
            en.CreateObject("Room")->AddComponent<Part>(&fresh);
            en.CreateObject("Door");
            throw std::runtime_error("objects[2].components[0]: no such field");
        });
        // Built, and then one of its components throws while being created.
        e.RegisterScene(2, [this](Engine& en) {
            en.CreateObject("Room")->AddComponent<Part>(&fresh);
            GameObject* door = en.CreateObject("Door");
            door->AddComponent<Part>(&fresh, true);
            // Comes after the armed part in creation order, so its OnCreate is never reached.
            en.CreateObject("Knob", door)->AddComponent<Part>(&fresh);
        });
        e.LoadSceneNow(0);
    }

    // Before the engine, whose objects count into them until they are destroyed with it.
    Tally kept, old, fresh;
    Harness h;
    Engine& e = h.engine();
};

TEST_F(SceneLoads, AFailedBuildLeavesThePreviousSceneAsItWas) {
    // This scene was registered without a name, so the message gives only its index before the
    // builder's own text.
    EXPECT_EQ(MessageOf([&] { e.LoadSceneNow(1); }),
              "scene 1: objects[2].components[0]: no such field");
    EXPECT_EQ(e.activeSceneIndex(), 0);
    EXPECT_EQ(e.Find("Room"), nullptr);
    EXPECT_EQ(e.Find("Door"), nullptr);
    ASSERT_NE(e.Find("Map"), nullptr) << "the old scene is found again";
    EXPECT_NE(e.Find("Map")->GetComponent<Part>(), nullptr);
    EXPECT_EQ(old.destroyed, 0);
    // Room did get its part before the builder threw, but a build creates its components only once
    // it is complete.
    EXPECT_EQ(fresh.created, 0);
    h.Step();
    EXPECT_EQ(old.updated, 1) << "and plays on";
    EXPECT_EQ(e.objectCount(), 2u);
}

TEST_F(SceneLoads, AComponentThatThrowsWhileCreatedLeavesNothingOfTheNewScene) {
    // This failure comes later than that of scene 1: the build succeeded and the old scene has
    // already been removed, so there is nothing to return to but the surviving objects.
    EXPECT_EQ(MessageOf([&] { e.LoadSceneNow(2); }),
              "scene 2: Part on 'Door' threw from OnCreate: cannot start");
    EXPECT_EQ(old.destroyed, 1) << "the old scene went before the new one was created";
    // Only the part of Room counts: the one on Door threw before counting, and the one on Knob
    // never had its turn.
    EXPECT_EQ(fresh.created, 1);
    EXPECT_EQ(fresh.destroyed, 1) << "what was created is destroyed again";
    EXPECT_EQ(e.Find("Room"), nullptr);
    EXPECT_EQ(e.Find("Knob"), nullptr);
    ASSERT_EQ(e.objectCount(), 1u);
    EXPECT_NE(e.Find("GameManager"), nullptr) << "survivors survive";
    h.Step();
    EXPECT_EQ(fresh.updated, 0);
    EXPECT_EQ(kept.updated, 1);
}

TEST_F(SceneLoads, ALoadAskedForInAFrameThatFailsIsLoggedAndTheGameGoesOn) {
    // LoadScene only asks for the load, so a failure at the end of the frame has no caller to
    // throw to and goes to the log. The harness would report that error if it were not announced
    // here.
    h.ExpectLoggedError("Engine: the scene load failed: scene 1: objects[2]");
    e.LoadScene(1);
    h.Step();
    EXPECT_EQ(e.activeSceneIndex(), 0);
    h.Step();
    // Map was updated in both steps, so the failed load did not cost the old scene a frame.
    EXPECT_EQ(old.updated, 2);
    // A scene's name, when it has one, is in the report.
    e.RegisterScene(
        3, [](Engine& en) { en.CreateObject("x")->AddComponent<Part>(nullptr, true); },
        "scenes/broken.json");
    h.ExpectLoggedError("scene 3 (scenes/broken.json): Part on 'x' threw from OnCreate");
    e.LoadScene(3);
    h.Step();
    EXPECT_EQ(e.Find("x"), nullptr);
}

TEST(TemplateCopies, AFailedCopyLeavesNothingAndNamesTheTemplate) {
    Tally tally;
    Harness h;
    Engine& e = h.engine();
    // The return type is written out because the body has no return statement to deduce it from;
    // it would otherwise be void.
    Template broken("Broken", [&](Engine& en) -> GameObject* {
        auto* root = en.CreateObject("root");
        root->AddComponent<Part>(&tally);
        en.CreateObject("child", root)->AddComponent<Part>(&tally);
        throw std::runtime_error("half built");
    });
    // Once a path is set, it appears in brackets after the name in the error. The template below
    // has none, and its message shows the name alone.
    broken.path = "templates/broken.json";
    const Template armed("Armed", [&](Engine& en) {
        auto* root = en.CreateObject("root");
        root->AddComponent<Part>(&tally);
        en.CreateObject("child", root)->AddComponent<Part>(&tally, true);
        return root;
    });
    GameObject* keep = e.CreateObject("keep");
    EXPECT_EQ(MessageOf([&] { broken.Instantiate(e, keep); }),
              "template 'Broken' (templates/broken.json): half built");
    // The builder threw before it was complete, so not even the finished root part was created.
    EXPECT_EQ(tally.created, 0);
    EXPECT_EQ(MessageOf([&] { armed.Instantiate(e, keep); }),
              "template 'Armed': Part on 'child' threw from OnCreate: cannot start");
    // The root's part was created before the child's threw, and it is destroyed again when the
    // copy is taken back.
    EXPECT_EQ(tally.created, 1);
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(e.objectCount(), 1u);
    // The copy was to hang under `keep`, so its removal must also clear it from the parent's list
    // of children.
    EXPECT_EQ(keep->transform().childCount(), 0);
}

// A scene that copies templates while it is built: a copy that fails takes only itself
// away, and the scene may go on without it; its components are created with the scene's.
TEST(TemplateCopies, InsideASceneBuildAFailedCopyTakesOnlyItself) {
    Tally tally; // before the engine, as in the fixture above
    Harness h;
    Engine& e = h.engine();
    const Template armed("Armed", [&](Engine& en) {
        auto* root = en.CreateObject("bomb");
        en.CreateObject("fuse", root);
        throw std::runtime_error("no fuse");
        // Never reached, but it gives the lambda the pointer type that a template builder returns.
        return root;
    });
    const Template good("Good", [&](Engine& en) {
        auto* root = en.CreateObject("crate");
        root->AddComponent<Part>(&tally);
        return root;
    });
    e.RegisterScene(0, [&](Engine& en) {
        en.CreateObject("floor");
        good.Instantiate(en);
        EXPECT_EQ(tally.created, 0) << "created with the scene, not before";
        // Caught inside the builder, so the error does not reach the scene load, and the next copy
        // is made as usual.
        EXPECT_THROW(armed.Instantiate(en), LoadError);
        good.Instantiate(en);
    });
    e.LoadSceneNow(0);
    EXPECT_EQ(tally.created, 2);
    // The floor and two crates; the bomb and its fuse are gone.
    EXPECT_EQ(e.objectCount(), 3u);
    EXPECT_EQ(e.Find("fuse"), nullptr);
}

} // namespace
