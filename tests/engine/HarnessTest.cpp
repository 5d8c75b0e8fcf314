#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Physics.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Casts a ray from the main camera through every new touch, as the game's touch input does.
struct TouchProbe : Component {
    std::vector<std::string> hits;
    void OnUpdate() override {
        for (const Touch& t : engine().input().touches()) {
            if (t.phase != TouchPhase::Began) continue;
            const Ray ray = Camera::main(engine())->ScreenPointToRay(t.position);
            if (auto hit = engine().physics().Raycast(ray.origin, ray.direction, 100, ~0))
                hits.push_back(hit->gameObject->name);
        }
    }
};

TEST(Harness, TapsANamedObjectWhereTheCameraShowsIt) {
    Harness h;
    auto& e = h.engine();
    auto* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    auto* box = e.CreateObject("Crate");
    box->transform().localPosition = {2, 1, 0};
    box->AddComponent<BoxCollider>();
    auto* probe = e.CreateObject("probe")->AddComponent<TouchProbe>();
    EXPECT_TRUE(h.TapObject("Crate"));
    EXPECT_EQ(probe->hits, std::vector<std::string>{"Crate"});
    EXPECT_FALSE(h.TapObject("Nothing"));
    box->transform().localPosition = {0, 0, -20}; // behind the camera
    EXPECT_FALSE(h.ScreenPointOf("Crate"));
}

TEST(Harness, StepsFixedFramesAndKeepsTheLog) {
    Harness h;
    h.StepSeconds(1.0);
    EXPECT_EQ(h.engine().clock().frameCount, 60u);
    h.engine().log().Log("hello");
    EXPECT_EQ(h.log().back(), "hello");
}

} // namespace
