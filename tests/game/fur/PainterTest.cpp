// Painting fur into vertex colours and rebuilding the hair cards from them.
#include "fur/Painter.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "fur/Fur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Vec3;
using engine::Vec4;
using FurFactory::Painter;

namespace {

// One triangle on the ground (normal up, tangent along x) with one hair at its centre.
struct FurScene {
    engine::Engine e;
    engine::GameObject* animal = e.CreateObject("Animal");
    FurFactory::Fur* fur = e.CreateObject("Fur")->AddComponent<FurFactory::Fur>();
    // The skin carries the painted colours and each vertex's frame, while furMesh carries the
    // cards as they are shown. Strokes write the first, and a rebuild turns it into the second.
    engine::Mesh skin;
    engine::Mesh furMesh;
    // Equal weights put the hair at the mean of the three vertices: x = (0 + 3 + 0) / 3 = 1 and z
    // = (0 + 0 + 3) / 3 = 1, which is the root (1, 0, 1) given to AddHair below.
    static constexpr float kThird = 1.0f / 3;

    FurScene() {
        // The stored brush position is static and outlives a scene, and PaintDirection measures
        // its movement from it. Without this reset a direction test would depend on whichever test
        // ran before it.
        Painter::_storedPos = {0, 0, 0};
        skin.vertices = {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}};
        skin.normals.assign(3, {0, 1, 0});
        skin.tangents.assign(3, {1, 0, 0, 1});
        skin.triangles = {0, 1, 2};
        AddHair({kThird, kThird, kThird, 0}, {1, 0, 1});
    }
    // A hair rooted at `root` (in the fur mesh's space), its card folded onto the root.
    void AddHair(Vec4 bary, Vec3 root) {
        // One entry here goes with four vertices in both lists, so hair n owns vertices 4n to 4n +
        // 3. The fourth component is the index of the triangle the hair stands on.
        fur->FurBaryCentrics.push_back(bary);
        fur->Vertices.insert(fur->Vertices.end(), 4, root);
        furMesh.vertices.insert(furMesh.vertices.end(), 4, root);
    }
    engine::Mat4 at() { return animal->transform().localToWorldMatrix(); }
    // Until this is called the colour array is empty, which is the unpainted state that one of the
    // tests relies on.
    void Colour(Vec4 c) { skin.colors.assign(skin.vertices.size(), c); }
    // The result is the number of hairs that were skipped because they did not fit the meshes, so
    // 0 means that each one was built.
    std::size_t Rebuild() { return Painter::SetHairs(furMesh, skin, *fur, 0); }
    // Corners 0 and 1 are the root edge and corners 2 and 3 the tip edge; Shown(1, 2) reads vertex
    // 6.
    Vec3 Shown(int hair, int corner) { return furMesh.vertices[4 * hair + corner]; }
};

::testing::AssertionResult Near(Vec3 got, Vec3 want) {
    // A NaN in the result makes the length NaN, which is not below the limit, so it counts as a
    // failure.
    if (glm::length(got - want) < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

TEST(FurPainter, LengthAndLiftStrokesReplaceOrAddWithinRange) {
    // Length is kept in blue (index 2) and lift in alpha (index 3). The two strokes follow the
    // same arithmetic, so one body checks both.
    for (bool lift : {false, true}) {
        SCOPED_TRACE(lift ? "lift" : "length");
        auto paint = [&](FurScene& s, float strength, bool replace) {
            if (lift)
                Painter::PaintLift(s.at(), {0, 0, 0}, s.skin, s.furMesh, *s.fur, strength, 10,
                                   replace);
            else
                Painter::PaintLength(s.at(), {0, 0, 0}, s.skin, s.furMesh, *s.fur, strength, 10,
                                     replace);
            return s.skin.colors[0][lift ? 3 : 2];
        };
        FurScene replaced;
        EXPECT_EQ(paint(replaced, 0.3f, true), 0.3f);
        // Replacing sets the value, so a second equal stroke leaves 0.3 and does not reach 0.6.
        EXPECT_EQ(paint(replaced, 0.3f, true), 0.3f);
        FurScene added;
        // The fourth stroke would give 0.9 + 0.3 = 1.2 and is held at 1.
        for (float want : {0.3f, 0.6f, 0.9f, 1.0f})
            EXPECT_NEAR(paint(added, 0.3f, false), want, 1e-6f);
        // From 1.0 this would give -0.5, which is held at 0.
        EXPECT_NEAR(paint(added, -1.5f, false), 0, 1e-6f);
        EXPECT_EQ(added.skin.colors[0][lift ? 2 : 3], 0); // the other channel stays
    }
}

TEST(FurPainter, TheBrushReachesOnlyVerticesStrictlyWithinItsRadiusInWorldSpace) {
    FurScene s;
    s.animal->transform().localPosition = {10, 0, 0};
    s.animal->transform().localScale = {2, 2, 2}; // vertex 1 stands at (16, 0, 0)
    // The brush is midway between vertex 0 at x = 10 and vertex 1 at x = 16, so both are exactly 3
    // away. In the skin's own space the distances would be different, which is why the animal is
    // moved and scaled.
    Painter::PaintLength(s.at(), {13, 0, 0}, s.skin, s.furMesh, *s.fur, 1, 3, true);
    EXPECT_EQ(s.skin.colors[1].b, 0) << "exactly one radius away";
    EXPECT_EQ(s.skin.colors[0].b, 0) << "vertex 0 stands at (10, 0, 0)";
    Painter::PaintLength(s.at(), {13, 0, 0}, s.skin, s.furMesh, *s.fur, 1, 3.001f, true);
    EXPECT_EQ(s.skin.colors[1].b, 1);
    EXPECT_EQ(s.skin.colors[0].b, 1);
    // Vertex 2 stands at (10, 0, 6), about 6.7 from the brush, so the wider radius still misses
    // it.
    EXPECT_EQ(s.skin.colors[2].b, 0);
}

TEST(FurPainter, WithoutColourEveryHairCollapsesToItsRoot) {
    FurScene s;
    s.AddHair({1, 0, 0, 0}, {0, 0, 0});
    // Spreading the card's root edge shows that the root is taken as the midpoint of corners 0 and
    // 1; reading corner 0 alone would give (-1, 0, 0).
    s.fur->Vertices[4] = {-1, 0, 0}; // a card whose root midpoint is (0, 0, 0)
    s.fur->Vertices[5] = {1, 0, 0};
    ASSERT_TRUE(s.skin.colors.empty());
    // A collapsed hair counts as built, not as skipped.
    EXPECT_EQ(s.Rebuild(), 0u);
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_TRUE(Near(s.Shown(0, corner), {1, 0, 1}));
        EXPECT_TRUE(Near(s.Shown(1, corner), {0, 0, 0}));
    }
    EXPECT_EQ(s.furMesh.colors, std::vector<Vec4>(8, Vec4(0)));
}

TEST(FurPainter, FullLengthAndLiftPointAHairAlongItsRootNormalWithNoWidth) {
    FurScene s;
    s.fur->Length = 2;
    // Averaging the three normals would tilt the hair towards x and break the expected tip (1, 2,
    // 1).
    s.skin.normals[1] = s.skin.normals[2] = {1, 0, 0}; // only the first corner's frame counts
    s.Colour({0, 0, 1, 1});
    s.Rebuild();
    EXPECT_TRUE(Near(s.Shown(0, 0), {1, 0, 1}));
    EXPECT_TRUE(Near(s.Shown(0, 1), {1, 0, 1}));
    // Length 2 times blue 1 lifts the tip by 2. The side vector is the cross product of the normal
    // with a direction equal to it, hence zero, so both corners of an edge coincide.
    EXPECT_TRUE(Near(s.Shown(0, 2), {1, 2, 1}));
    EXPECT_TRUE(Near(s.Shown(0, 3), {1, 2, 1}));
}

TEST(FurPainter, ACombedHairLiesAlongTheCombAndIsShownAtItsLength) {
    FurScene s;
    s.fur->Width = 0.5f;
    // Red 1 is the comb's part along the tangent, and alpha 0 keeps the hair flat on the skin.
    s.Colour({1, 0, 0.5f, 0}); // along the tangent, at half length
    s.Rebuild();
    // Side = cross(normal, direction) = (0, 0, -1); the full card is 0.5 wide and 1 long.
    EXPECT_TRUE(Near(s.fur->Vertices[0], {1, 0, 0.75f}));
    // The fur keeps the card at full size, whatever the painted length. Its root edge runs from z
    // = 1 - 0.25 to z = 1 + 0.25.
    EXPECT_TRUE(Near(s.fur->Vertices[1], {1, 0, 1.25f}));
    EXPECT_TRUE(Near(s.fur->Vertices[2], {2, 0, 1.25f}));
    EXPECT_TRUE(Near(s.fur->Vertices[3], {2, 0, 0.75f}));
    // The shown card is the full one scaled by 0.5 about the root (1, 0, 1): z = 1 - 0.5 * 0.25 =
    // 0.875 here, and the tip's x = 1 + 0.5 * 1 = 1.5 below.
    EXPECT_TRUE(Near(s.Shown(0, 0), {1, 0, 0.875f}));
    EXPECT_TRUE(Near(s.Shown(0, 2), {1.5f, 0, 1.125f}));
    // Rebuilding again keeps every root where it was.
    const std::vector<Vec3> once = s.furMesh.vertices;
    // The second pass reads its roots from the cards the first one wrote. The midpoint of z = 0.75
    // and z = 1.25 is 1 again, so hairs do not drift.
    s.Rebuild();
    for (std::size_t i = 0; i < once.size(); ++i)
        EXPECT_TRUE(Near(s.furMesh.vertices[i], once[i])) << i;
}

TEST(FurPainter, DirectionStrokesCombAlongTheBrushMovement) {
    FurScene s;
    // From (0, 0, 0) along +z: the bitangent, cross(tangent, normal) = (0, 0, 1).
    Painter::PaintDirection(s.at(), {0, 0, 1}, s.skin, s.furMesh, *s.fur, 1, 10);
    EXPECT_NEAR(s.skin.colors[0].r, 0, 1e-6f);
    // Green holds the bitangent part with its sign turned, so a movement of +1 along it is stored
    // as -1.
    EXPECT_NEAR(s.skin.colors[0].g, -1, 1e-6f);
    EXPECT_EQ(Painter::_storedPos, Vec3(0, 0, 1));
    // Strokes at one spot do not move: the comb eases towards no direction.
    Painter::PaintDirection(s.at(), {0, 0, 1}, s.skin, s.furMesh, *s.fur, 0.5f, 10);
    // With no movement the target is zero, and strength 0.5 goes half the way from -1 to it;
    // strength 1 below goes all the way.
    EXPECT_NEAR(s.skin.colors[0].g, -0.5f, 1e-6f);
    Painter::PaintDirection(s.at(), {0, 0, 1}, s.skin, s.furMesh, *s.fur, 1, 10);
    EXPECT_NEAR(s.skin.colors[0].r, 0, 1e-6f);
    EXPECT_NEAR(s.skin.colors[0].g, 0, 1e-6f);
    // A stroke far from every vertex paints nothing but still moves the stored position.
    Painter::PaintDirection(s.at(), {100, 0, 0}, s.skin, s.furMesh, *s.fur, 1, 1);
    EXPECT_EQ(Painter::_storedPos, Vec3(100, 0, 0));
    EXPECT_EQ(s.skin.colors[0], Vec4(0));
}

TEST(FurPainter, HairsThatDoNotFitTheMeshesAreLeftAsTheyWere) {
    struct Case {
        const char* name;
        void (*breakIt)(FurScene&);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The only triangle has index 0. The values are one past the end, a negative, a NaN that fails
    // every ordered comparison, and a number far too large to convert to an int.
    for (float w : {1.0f, -1.0f, nan, 1e30f}) {
        FurScene s;
        s.AddHair({1, 0, 0, w}, {5, 5, 5});
        s.Colour({0, 0, 1, 1});
        EXPECT_EQ(s.Rebuild(), 1u) << "triangle index " << w;
        EXPECT_EQ(s.Shown(1, 2), Vec3(5, 5, 5));
        // With the default length of 1, full lift takes the tip from (1, 0, 1) to (1, 1, 1), so
        // one bad hair does not stop the others.
        EXPECT_TRUE(Near(s.Shown(0, 2), {1, 1, 1})) << "the good hair is still built";
    }
    for (const Case& c : {
             Case{"a corner beyond the vertices", [](FurScene& s) { s.skin.triangles[1] = 7; }},
             Case{"a negative corner", [](FurScene& s) { s.skin.triangles[2] = -1; }},
             Case{"a root without tangent", [](FurScene& s) { s.skin.tangents.clear(); }},
             Case{"a root without normal", [](FurScene& s) { s.skin.normals.clear(); }},
             Case{"three card vertices", [](FurScene& s) { s.fur->Vertices.resize(3); }},
             Case{"a short fur mesh", [](FurScene& s) { s.furMesh.vertices.resize(2); }},
             Case{"a broken triangle list", [](FurScene& s) { s.skin.triangles.resize(2); }},
         }) {
        SCOPED_TRACE(c.name);
        FurScene s;
        s.Colour({0, 0, 1, 1});
        c.breakIt(s);
        // The copy is taken after the damage, because one case shortens this very list.
        const std::vector<Vec3> before = s.furMesh.vertices;
        EXPECT_EQ(s.Rebuild(), 1u);
        EXPECT_EQ(s.furMesh.vertices, before);
        // Painting such meshes reads nothing out of range either.
        Painter::PaintDirection(s.at(), {1, 0, 1}, s.skin, s.furMesh, *s.fur, 1, 10);
        Painter::PaintLift(s.at(), {1, 0, 1}, s.skin, s.furMesh, *s.fur, 1, 10, false);
    }
}

TEST(FurPainter, ColoursShorterThanTheVerticesAreFilledWithBlack) {
    FurScene s;
    // One colour for three vertices: the entry already there must keep its blue while the two
    // missing ones are added.
    s.skin.colors = {{0, 0, 1, 0}};
    Painter::PaintLift(s.at(), {0, 0, 0}, s.skin, s.furMesh, *s.fur, 0.5f, 10, true);
    ASSERT_EQ(s.skin.colors.size(), 3u);
    EXPECT_EQ(s.skin.colors[0], Vec4(0, 0, 1, 0.5f));
    // The added entries start at zero in all four channels, and the stroke then sets just their
    // lift.
    EXPECT_EQ(s.skin.colors[1], Vec4(0, 0, 0, 0.5f));
}

} // namespace
