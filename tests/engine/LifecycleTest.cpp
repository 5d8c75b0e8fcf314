/*
 * Checks when components are created, started, updated and destroyed, and what references and
 * look-ups give in between. Probe components write each call with its frame number into a list
 * that the Lifecycle fixture supplies through a global pointer, so whole call sequences can be
 * compared at once. Creation happens at once on active objects, but waits for activation on
 * inactive ones and for Commit under a LoadGuard; starting waits for the next frame. Destroy hides
 * an object from look-ups immediately, while references to it empty only at the end of a frame.
 * The remaining tests cover parenting and the order of objects.
 */
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/LoadGuard.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// Records every lifecycle call in one shared list, with the frame it happened in.
std::vector<std::string>* calls = nullptr;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Note(const char* what) {
        // The list is set only while a Lifecycle test runs. A Probe in a plain TEST finds null
        // here and records nothing.
        if (calls)
            calls->push_back(tag + "." + what + "@" + std::to_string(engine().clock().frameCount));
    }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }
};

// Reads a sibling in OnCreate, which only works if fields are set before creation.
struct NeedsPeer : Component {
    Ref<GameObject> peer;
    bool sawPeer = false;
    void OnCreate() override { sawPeer = static_cast<bool>(peer); }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { calls = &log; }
    // Runs before the members are destroyed, so the OnDestroy calls made while the harness goes
    // down are not recorded.
    void TearDown() override { calls = nullptr; }
    std::vector<std::string> log;
    Harness h;
};

TEST_F(Lifecycle, CreatedAtOnceStartedBeforeFirstUpdateInNextFrame) {
    auto* o = h.engine().CreateObject("a");
    o->AddComponent<Probe>("a");
    h.Step(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.create@0", "a.start@1", "a.update@1", "a.update@2"}));
}

TEST_F(Lifecycle, InactiveObjectCreatesItsComponentsOnFirstActivation) {
    auto* parent = h.engine().CreateObject("parent");
    parent->SetActive(false);
    auto* child = h.engine().CreateObject("child", parent);
    // The child itself was never switched off; its inactive parent alone is enough to hold back
    // OnCreate.
    child->AddComponent<Probe>("c");
    h.Step();
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // Created inside SetActive, without a step, so the entry carries the current frame 1. The
    // start then follows in frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"c.create@1"}));
    parent->SetActive(false);
    parent->SetActive(true); // created once only
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c.create@1", "c.start@2", "c.update@2"}));
}

TEST_F(Lifecycle, BuildBatchCreatesAfterEveryFieldIsSetAndStartsAfterAllCreated) {
    auto& e = h.engine();
    // While the guard is open, AddComponent only attaches components. Their OnCreate runs in
    // Commit, by which time the references between objects have been filled in.
    LoadGuard build(e, "a test scene");
    auto* a = e.CreateObject("a");
    auto* b = e.CreateObject("b");
    auto* needs = a->AddComponent<NeedsPeer>();
    a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    needs->peer = b; // set after AddComponent, as a loader does
    EXPECT_TRUE(log.empty());
    build.Commit();
    EXPECT_TRUE(needs->sawPeer);
    h.Step();
    // The phases do not mix: both creates come before either start, and both starts before either
    // update, each in the order the objects were made.
    EXPECT_EQ(log, (std::vector<std::string>{"a.create@0", "b.create@0", "a.start@1", "b.start@1",
                                             "a.update@1", "b.update@1"}));
}

TEST_F(Lifecycle, DestroyTakesChildrenAndComponentsAndEmptiesRefs) {
    auto& e = h.engine();
    auto* root = e.CreateObject("root");
    auto* child = e.CreateObject("child", root);
    auto* grandchild = e.CreateObject("grandchild", child);
    Ref<Probe> probe = grandchild->AddComponent<Probe>("g");
    Ref<GameObject> refs[] = {root, child, grandchild};
    h.Step();
    e.Destroy(root);
    EXPECT_TRUE(refs[2]) << "destruction waits for the end of the frame";
    h.Step();
    for (auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_FALSE(probe);
    // Destroy was asked for after frame 1, so it is carried out at the end of frame 2.
    EXPECT_EQ(log.back(), "g.destroy@2");
    EXPECT_EQ(e.objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyHappensAtTheFirstFrameEndAfterTheDelay) {
    auto& e = h.engine();
    Ref<GameObject> o = e.CreateObject("o");
    e.Destroy(o.get(), 0.5f);
    // 29 frames are about 0.483 s, just short of the delay; the thirtieth reaches 0.5 s.
    h.Step(29);
    EXPECT_TRUE(o);
    h.Step();
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto& e = h.engine();
    auto* o = e.CreateObject("o");
    Ref<Probe> p = o->AddComponent<Probe>("p");
    h.Step();
    e.Destroy(p.get());
    // The lookup stops giving the component as soon as Destroy is called, before any further step.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    h.Step();
    EXPECT_FALSE(p);
    EXPECT_EQ(e.Find("o"), o);
}

TEST(Refs, SlotReuseDoesNotRevive) {
    Harness h;
    Ref<GameObject> old = h.engine().CreateObject("old");
    h.engine().Destroy(old.get());
    h.Step();
    // Made after the step has freed the old object's slot and so able to take it over. The old
    // reference must stay empty all the same.
    Ref<GameObject> fresh = h.engine().CreateObject("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
}

TEST(Parenting, KeepsOrTakesOverTheWorldPose) {
    Harness h;
    auto& e = h.engine();
    auto* parent = e.CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = Euler(0, 90, 0);
    parent->transform().localScale = {2, 2, 2};
    auto* kept = e.CreateObject("kept");
    kept->transform().localPosition = {1, 2, 3};
    // With true the world pose is kept, so the local values are recalculated: under a parent
    // scaled by 2 the local scale becomes 0.5, and the world scale stays 1.
    kept->transform().SetParent(parent, true);
    EXPECT_NEAR(glm::distance(kept->transform().position(), Vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(kept->transform().lossyScale().x, 1, 1e-6);

    auto* taken = e.CreateObject("taken");
    taken->transform().localPosition = {0, 0, 1};
    // With false the local values stay and the world pose changes: the parent's x of 10 plus the
    // turned and doubled offset of 2 gives 12.
    taken->transform().SetParent(parent, false);
    // Local (0,0,1) scaled by 2 and turned by 90 degrees about y ends at +x.
    EXPECT_NEAR(glm::distance(taken->transform().position(), Vec3(12, 0, 0)), 0, 1e-5);

    taken->transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(taken->transform().position(), Vec3(12, 0, 0)), 0, 1e-5);
}

} // namespace

namespace {

// Adds a sibling under its own parent when created, as a pool or spawner might.
struct Spawner : Component {
    // Runs while the parent is activating its children, so the list of children grows in the
    // middle of that work.
    void OnCreate() override {
        engine().CreateObject("spawned", gameObject().transform().parent());
    }
};

TEST(Robustness, ShowingAParentWhoseChildAddsSiblingsIsSafe) {
    Harness h;
    auto& e = h.engine();
    auto* parent = e.CreateObject("parent");
    parent->SetActive(false);
    for (int i = 0; i < 3; ++i)
        e.CreateObject("child", parent)->AddComponent<Spawner>();
    parent->SetActive(true);
    // Three children made by the test and one more spawned by each of them.
    EXPECT_EQ(parent->transform().childCount(), 6);
}

TEST(Robustness, ADestroyedObjectIsGoneForLookUpsAtOnce) {
    Harness h;
    auto& e = h.engine();
    auto* old = e.CreateObject("Dialog");
    old->AddComponent<Probe>();
    // No step follows, so the old object still exists beside the new one. Find must pass over it,
    // and the raw pointer may still be used below.
    e.Destroy(old);
    auto* fresh = e.CreateObject("Dialog");
    EXPECT_EQ(e.Find("Dialog"), fresh);
    EXPECT_EQ(old->GetComponent<Probe>(), nullptr);
}

// Destroying objects anywhere in the list (one, a parent with its children, several in one
// frame) leaves the others in the order they were made: a pause is told in that order, and
// of two objects of one name Find gives the one made first.
TEST(Robustness, DestroyingKeepsTheOrderOfMaking) {
    struct Told : Component {
        std::vector<std::string>* heard = nullptr;
        void OnApplicationPause(bool) override { heard->push_back(gameObject().name); }
    };
    Harness h;
    auto& e = h.engine();
    std::vector<std::string> heard;
    std::map<std::string, GameObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        // Only e gets a parent, so that destroying b also takes out an object further along the
        // list.
        made[name] = e.CreateObject(name, std::string(name) == "e" ? made["b"] : nullptr);
        made[name]->AddComponent<Told>()->heard = &heard;
    }
    // Not entered in the map, so made["c"] goes on meaning the first of the two.
    GameObject* twin = e.CreateObject("c");
    twin->AddComponent<Told>()->heard = &heard;
    h.Step(1);
    e.Destroy(made["b"]); // and its child e
    e.Destroy(made["f"]);
    h.Step(1);
    e.Destroy(made["a"]);
    h.Step(1);
    e.SetApplicationPaused(true);
    // Eight objects less b, e, f and a leaves four. The last "c" is the twin, which was made after
    // g.
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "d", "g", "c"}));
    EXPECT_EQ(e.Find("c"), made["c"]);
    EXPECT_EQ(e.objectCount(), 4u);
    e.Destroy(made["c"]);
    h.Step(1);
    EXPECT_EQ(e.Find("c"), twin);
}

TEST(Parenting, ACycleIsRefused) {
    Harness h;
    auto* a = h.engine().CreateObject("a");
    auto* b = h.engine().CreateObject("b", a);
    EXPECT_THROW(a->transform().SetParent(b), std::logic_error);
    // The refused call must leave both links untouched, not half changed.
    EXPECT_EQ(b->transform().parent(), a);
    EXPECT_EQ(a->transform().parent(), nullptr);
}

} // namespace
