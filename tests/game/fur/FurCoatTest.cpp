// Furry animals: hair grown once on each part from a style's strokes, kept in the part's
// space and painted once for animals made again; styles checked when loaded.
#include "fur/FurCoat.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HairCards.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "fur/FurCache.h"
#include "fur/FurStyle.h"

#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using engine::Vec3;
using FurFactory::FurCoat;
using FurFactory::FurStyle;
using FurFactory::Stroke;
namespace fs = std::filesystem;

namespace {

Stroke Paint(Stroke::Paint paint, Vec3 pos, float strength, float radius) {
    return {paint, pos, strength, radius, true};
}

void Shape(engine::GameObject& o, engine::MeshPrimitive kind, Vec3 size) {
    auto* shape = o.AddComponent<engine::MeshShape>();
    shape->primitive = kind;
    shape->size = size;
    shape->colour = {0.5f, 0.3f, 0.2f, 1};
}

std::shared_ptr<FurStyle> LongStyle() {
    auto style = std::make_shared<FurStyle>();
    style->length = 0.3f;
    style->width = 0.05f;
    style->strokes = {Paint(Stroke::Paint::Length, {0, 0, 0}, 1, 10),
                      Paint(Stroke::Paint::Lift, {0, 0, 0}, 1, 10),
                      // The leg, three below the heart, keeps no hair.
                      Paint(Stroke::Paint::Length, {0, -3, 0}, 0, 0.9f)};
    return style;
}

// An animal of a round heart, a box torso and a capsule leg, in an engine of its own.
struct Boar {
    explicit Boar(std::shared_ptr<const FurStyle> style) {
        animal = e.CreateObject("Boar");
        animal->transform().localPosition = {5, 1, 0};
        Shape(*animal, engine::MeshPrimitive::Sphere, {0.5f, 0.5f, 0.5f});
        torso = e.CreateObject("Torso", animal);
        Shape(*torso, engine::MeshPrimitive::Box, {1, 0.6f, 1.2f});
        leg = e.CreateObject("Leg", animal);
        leg->transform().localPosition = {0, -3, 0};
        Shape(*leg, engine::MeshPrimitive::Capsule, {0.2f, 0.7f, 0.2f});
        coat = animal->AddComponent<FurCoat>();
        coat->style = std::move(style);
    }
    const engine::Mesh& Cards(engine::GameObject* part) const {
        return part->GetComponent<engine::HairCards>()->cards();
    }
    engine::Engine e;
    engine::GameObject* animal;
    engine::GameObject* torso;
    engine::GameObject* leg;
    FurCoat* coat;
};

class FurCoatTest : public ::testing::Test {
  protected:
    // The longest a hair stands out of its card's middle.
    static float LongestHair(const engine::HairCards& hair) {
        const auto& v = hair.cards().vertices;
        float longest = 0;
        for (std::size_t h = 0; h + 3 < v.size(); h += 4)
            longest = std::max(longest, glm::distance(v[h], v[h + 3]));
        return longest;
    }
    std::shared_ptr<FurStyle> style = LongStyle();
    Boar boar{style};
    engine::Engine& e = boar.e;
    engine::GameObject* animal = boar.animal;
    engine::GameObject* torso = boar.torso;
    engine::GameObject* leg = boar.leg;
    FurCoat* coat = boar.coat;
};

TEST_F(FurCoatTest, AFurryAnimalGrowsHairOnceOnEachPartAsItsStrokesSay) {
    coat->furry = true;
    e.Step(engine::Engine::kFixedFrame);
    ASSERT_TRUE(coat->grown());
    EXPECT_EQ(animal->GetComponent<engine::HairCards>(), nullptr); // the heart stays bare
    const auto* body = torso->GetComponent<engine::HairCards>();
    const auto* foot = leg->GetComponent<engine::HairCards>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(foot, nullptr);
    const std::size_t cards = body->cards().vertices.size() + foot->cards().vertices.size();
    EXPECT_EQ(cards, coat->hairs() * 4);
    EXPECT_EQ(body->cards().triangles.size(), body->cards().vertices.size() / 4 * 6);
    EXPECT_NEAR(LongestHair(*body), 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(LongestHair(*foot), 0);
    // Kept in the part's own space: every root lies on the box, within its half size.
    for (std::size_t h = 0; h < body->cards().vertices.size(); h += 4) {
        const Vec3 root = (body->cards().vertices[h] + body->cards().vertices[h + 1]) / 2.0f;
        EXPECT_LE(glm::abs(root.x), 0.5f + 1e-4f);
        EXPECT_LE(glm::abs(root.y), 0.3f + 1e-4f);
    }
    EXPECT_LT(body->cards().colors.front().r, body->cards().colors[2].r); // darker at the root

    e.Step(engine::Engine::kFixedFrame);
    EXPECT_EQ(torso->GetComponentsInChildren<engine::HairCards>().size(), 1u); // made once
}

TEST_F(FurCoatTest, AnAnimalMadeAgainGetsTheFurPaintedForTheFirst) {
    coat->furry = true;
    e.Step(engine::Engine::kFixedFrame);
    for (engine::GameObject* part : {torso, leg})
        boar.Cards(part); // drawn, so painted
    const std::size_t painted = FurFactory::FurCache::Shared().size();
    Boar again(style); // the same animal made again, in a room of its own
    again.coat->furry = true;
    again.e.Step(engine::Engine::kFixedFrame);
    for (auto [first, second] : {std::pair{torso, again.torso}, std::pair{leg, again.leg}}) {
        const engine::Mesh& a = boar.Cards(first);
        const engine::Mesh& b = again.Cards(second);
        EXPECT_EQ(FurFactory::FurCache::Shared().size(), painted);
        EXPECT_EQ(a.vertices, b.vertices);
        EXPECT_EQ(a.colors, b.colors);
        EXPECT_EQ(a.triangles, b.triangles);
    }
    EXPECT_EQ(again.coat->hairs(), coat->hairs());

    // A longer torso is painted afresh: its hairs stand on its own faces.
    Boar longer(style);
    longer.torso->GetComponent<engine::MeshShape>()->size = {1, 0.6f, 3};
    longer.coat->furry = true;
    longer.e.Step(engine::Engine::kFixedFrame);
    float deepest = 0;
    for (const Vec3& v : longer.Cards(longer.torso).vertices)
        deepest = std::max(deepest, glm::abs(v.z));
    EXPECT_EQ(FurFactory::FurCache::Shared().size(), painted + 1);
    EXPECT_GT(deepest, 1.4f);
}

// Painted when first drawn, where the parts stood when the coat grew: a part turned in
// between keeps the hair it would have had.
TEST(FurCoatGrowth, CardsArePaintedWhenFirstReadAsThePartsStoodWhenTheCoatGrew) {
    Boar turned(LongStyle()), still(LongStyle()); // styles of their own: each painted afresh
    for (Boar* b : {&turned, &still}) {
        b->coat->furry = true;
        b->e.Step(engine::Engine::kFixedFrame);
    }
    const auto* hair = turned.torso->GetComponent<engine::HairCards>();
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(hair->grown()) << "nothing drew it yet";
    turned.torso->transform().localRotation = engine::Euler(0, 0, 40);
    turned.e.Step(engine::Engine::kFixedFrame);
    EXPECT_EQ(turned.Cards(turned.torso).vertices, still.Cards(still.torso).vertices);
    EXPECT_TRUE(hair->grown());
}

TEST_F(FurCoatTest, AnAnimalNotMarkedFurryOrWithoutAStyleStaysBare) {
    e.Step(engine::Engine::kFixedFrame);
    coat->furry = true;
    coat->style = nullptr;
    e.Step(engine::Engine::kFixedFrame);
    EXPECT_FALSE(coat->grown());
    EXPECT_TRUE(animal->GetComponentsInChildren<engine::HairCards>().empty());
}

TEST(FurStyleTest, ABrokenStyleIsRefusedNamingTheFileAndTheField) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("length": 0)", "length: must lie above 0"},
        {R"("width": -1)", "width: must lie above 0"},
        {R"("hairsPerTriangle": 99)", "hairsPerTriangle"},
        {R"("strokes": [{"paint": "Length", "pos": [0, 0, 0], "strength": 1, "radius": 0}])",
         "strokes[0].radius: must be above 0"},
        {R"("strokes": [{"paint": "Comb", "radius": 1}])", "strokes[0].paint"},
    };
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    FurStyle::Register(registry);
    const fs::path root = ScratchPath("fur-styles");
    for (const auto& [body, fragment] : cases) {
        SCOPED_TRACE(body);
        fs::remove_all(root);
        fs::create_directories(root / "fur");
        std::ofstream(root / "fur" / "bad.json") << R"({"kind": "FurStyle", )" + body + "}";
        engine::Content content(registry, root);
        const std::vector<std::string> errors = content.CheckAll();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("fur/bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0];
    }
    fs::remove_all(root);
}

} // namespace
