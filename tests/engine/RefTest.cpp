// Refs: conversions only where the pointers convert, checked casts for the rest, and a
// dereference of an empty one that fails loudly instead of touching freed memory.
#include "RefPeers.h"

#include "engine/Harness.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace engine;

namespace {

struct Animal : Component {};
struct Bird : Animal {};
struct Stone : Component {};

static_assert(std::is_convertible_v<Ref<Bird>, Ref<Animal>>, "up to a base");
static_assert(std::is_convertible_v<Ref<Bird>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Bird>, Ref<Animal>>, "down needs RefCast");
static_assert(!std::is_constructible_v<Ref<Stone>, Ref<Bird>>, "across needs RefCast");

TEST(Refs, RefCastChecksTheTargetsType) {
    Harness h;
    GameObject* o = h.engine().CreateObject("o");
    Ref<Animal> animal = o->AddComponent<Bird>();
    Ref<Component> plain = o->AddComponent<Stone>();
    EXPECT_EQ(RefCast<Bird>(animal).get(), animal.get());
    EXPECT_FALSE(RefCast<Stone>(animal));
    EXPECT_FALSE(RefCast<Bird>(plain));
    Ref<Animal> up = RefCast<Bird>(animal); // and back up, implicitly
    EXPECT_EQ(up, animal);

    // A cast Ref still reads empty once its target goes.
    Ref<Bird> bird = RefCast<Bird>(animal);
    h.engine().Destroy(o);
    h.Step();
    EXPECT_FALSE(bird);
    EXPECT_FALSE(RefCast<Bird>(animal));
}

// The caller sees only a forward declaration of the component class (RefPeers.h): as a
// lower layer that casts a slot holding a higher layer's class to an interface of its own.
// Interfaces beside the component base sit at an offset within the object, and the cast
// keeps its answer per dynamic type: asked again, and of other types, it must still be right.
struct Flies {
    virtual ~Flies() = default;
    int wings = 2;
};
struct Swims {
    virtual ~Swims() = default;
    int fins = 4;
};
struct Duck : Animal, Flies, Swims {};
struct Fish : Stone, Swims {};

TEST(Refs, GetComponentFindsInterfacesAtTheirOffsetEveryTime) {
    Harness h;
    GameObject* pond = h.engine().CreateObject("pond");
    Duck* duck = pond->AddComponent<Duck>();
    GameObject* sea = h.engine().CreateObject("sea");
    Fish* fish = sea->AddComponent<Fish>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(pond->GetComponent<Swims>(), static_cast<Swims*>(duck));
        EXPECT_EQ(pond->GetComponent<Flies>(), static_cast<Flies*>(duck));
        EXPECT_EQ(pond->GetComponent<Swims>()->fins, 4);
        EXPECT_EQ(sea->GetComponent<Swims>(), static_cast<Swims*>(fish));
        EXPECT_EQ(sea->GetComponent<Flies>(), nullptr);
        EXPECT_EQ(sea->GetComponent<Animal>(), nullptr);
        EXPECT_EQ(pond->GetComponent<Stone>(), nullptr);
    }
    EXPECT_EQ(CachedCast<Swims>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(Refs, RefCastOfAClassKnownOnlyByNameReachesItsInterface) {
    Harness h;
    GameObject* o = h.engine().CreateObject("o");
    Ref<Workbench> bench = MakeWorkbench(*o);
    Ref<Returner> returner = RefCast<Returner>(bench);
    ASSERT_TRUE(returner);
    EXPECT_EQ(returner->Return(), 7);
    EXPECT_EQ(returner.object(), bench.object());
    EXPECT_FALSE(RefCast<Returner>(Ref<Workbench>()));
    h.engine().Destroy(o);
    h.Step();
    EXPECT_FALSE(returner) << "the interface Ref follows its target's life";
}

struct Reader : Component {
    Ref<GameObject> target;
    void OnUpdate() override { target->name = "read"; }
};

TEST(Refs, DereferencingAnEmptyRefThrowsAndInAComponentIsReported) {
    Harness h;
    Ref<GameObject> none;
    EXPECT_THROW(none->name.clear(), std::logic_error);
    EXPECT_THROW(*none, std::logic_error);
    GameObject* gone = h.engine().CreateObject("gone");
    Ref<GameObject> stale = gone;
    h.engine().Destroy(gone);
    h.Step();
    EXPECT_THROW(stale->name.clear(), std::logic_error);

    h.engine().CreateObject("reader")->AddComponent<Reader>();
    h.ExpectLoggedError("Reader on 'reader' threw from OnUpdate: dereferenced an empty Ref");
    h.Step();
}

} // namespace
