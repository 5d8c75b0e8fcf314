/*
 * Checks a pool of reusable scene objects: copies are built inactive from templates, pulled by
 * template name and pushed back to a queue. PoolScene wires the pooler to a container for the
 * built groups and to a second object for copies made later, then runs one frame to build.
 * Counting the children of those two objects tells the tests where the copies came from.
 */
#include "core/Pooler.h"
#include "engine/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PoolScene {
    Harness h;
    Pooler* pooler = nullptr;
    GameObject* container = nullptr;
    GameObject* expansions = nullptr;

    static TemplateRef Make(const std::string& name, Vec3 at = {}) {
        // The maker names its object "x", so a copy called "Card" shows that it was given the
        // template's name.
        auto t = std::make_shared<Template>(name, [](Engine& e) { return e.CreateObject("x"); });
        t->position = at;
        return t;
    }
    explicit PoolScene(std::vector<Pool> pools) {
        auto list = std::make_shared<PoolList>();
        list->pools = std::move(pools);
        auto& e = h.engine();
        pooler = e.CreateObject("pooler")->AddComponent<Pooler>();
        // The list and both parents are set before the first frame, because the build needs them
        // then.
        pooler->poolList = list;
        container = e.CreateObject("container");
        expansions = e.CreateObject("expansions");
        pooler->poolContainer = container;
        pooler->PoolExpansions = expansions;
        h.Step(); // the scene starts: pools are built
    }
};

TEST(Pooler, BuildsInactiveCopiesNamedLikeTheirTemplateUnderOneGroupEach) {
    PoolScene s({{PoolScene::Make("Card", {1, 2, 3}), 2}, {PoolScene::Make("Number"), 1}});
    ASSERT_EQ(s.container->transform().childCount(), 2);
    GameObject* cards = s.container->transform().GetChild(0);
    EXPECT_EQ(cards->name, "Card");
    ASSERT_EQ(cards->transform().childCount(), 2);
    for (GameObject* copy : cards->transform().children()) {
        EXPECT_EQ(copy->name, "Card");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    }
    EXPECT_EQ(s.pooler->GetQueNames(), (std::vector<std::string>{"Card", "Number"}));
    EXPECT_EQ(s.pooler->Pull("Nothing"), nullptr);
    s.pooler->Push("Nothing", cards); // ignored
    s.pooler->ExpandQue("Nothing");
    EXPECT_EQ(s.expansions->transform().childCount(), 0);
}

TEST(Pooler, ADryPoolMakesOneMoreCopyUnderTheExpansions) {
    // Each pull beyond the size makes one copy: size 2 with 3 pulls makes 3 - 2 = 1, size 0 makes
    // 3, and 2 of 2 makes none.
    struct Case {
        int size, pulls, expected;
    } cases[] = {{2, 3, 1}, {0, 3, 3}, {2, 2, 0}};
    for (const Case& c : cases) {
        PoolScene s({{PoolScene::Make("Card"), c.size}});
        std::vector<GameObject*> pulled;
        for (int i = 0; i < c.pulls; ++i)
            pulled.push_back(s.pooler->Pull("Card"));
        for (GameObject* o : pulled) {
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(o->activeSelf()) << "the caller activates what it pulls";
        }
        EXPECT_EQ(s.expansions->transform().childCount(), c.expected) << c.size;
    }
    // Pushed back, a copy is pulled again instead of a new one.
    PoolScene s({{PoolScene::Make("Card"), 0}});
    GameObject* first = s.pooler->Pull("Card");
    s.pooler->Push("Card", first);
    EXPECT_EQ(s.pooler->Pull("Card"), first);
    EXPECT_EQ(s.expansions->transform().childCount(), 1);
}

TEST(Pooler, PushAllTakesBackActiveCopiesOnlyAtTheEndOfTheirQueue) {
    PoolScene s({{PoolScene::Make("Card"), 3}});
    GameObject* a = s.pooler->Pull("Card");
    GameObject* b = s.pooler->Pull("Card");
    a->SetActive(true);
    b->SetActive(true);
    // Two pulls leave one copy, c, in the queue; PushAll() appends a and b, giving c, a, b. The
    // inactive c must not be queued twice, hence the size of 3.
    s.pooler->PushAll();
    const auto& queue = s.pooler->poolDictionary().at("Card");
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue[1].get(), a);
    EXPECT_EQ(queue[2].get(), b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST(Pooler, ASecondPoolOfTheSameNameStopsTheBuildAndSaysSo) {
    PoolScene s(
        {{PoolScene::Make("Card"), 1}, {PoolScene::Make("Card"), 1}, {PoolScene::Make("Late"), 1}});
    // The second "Card" ends the build before it makes a group, so the first pool stays and "Late"
    // is not reached.
    EXPECT_EQ(s.pooler->poolDictionary().size(), 1u);
    EXPECT_EQ(s.container->transform().childCount(), 1);
    EXPECT_EQ(s.pooler->Pull("Late"), nullptr);
    s.h.ExpectLoggedError("second pool for template \"Card\"");
}

} // namespace
