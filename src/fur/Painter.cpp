/*
 * Turns brush strokes on an animal's mesh into hair cards in two stages. A painting operation
 * edits the vertex colours through the shared Brush helper, which stores them in the mesh and has
 * SetHairs rebuild the cards from them, even when the brush reached no vertex. The Fur keeps the
 * full-length cards and the fur mesh gets copies shrunk to the painted length, so a rebuild does
 * not start from shrunken cards. Direction strokes also share one static brush position, so their
 * result depends on the order in which they are made.
 */
#include "fur/Painter.h"
#include "engine/Registry.h"

#include "engine/Mesh.h"
#include "fur/Fur.h"

#include <algorithm>
#include <cmath>

namespace FurFactory {

using engine::Vec3;
using engine::Vec4;

// Starts at the origin, so unless it is set beforehand the first direction stroke combs along the
// line from the origin to its brush position.
engine::Vec3 Painter::_storedPos{0, 0, 0};

namespace {

// The unit vector along v, or the zero vector when v is too short to have a direction.
Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

// One colour per vertex: the mesh's own, black and fully transparent where it has none.
std::vector<Vec4> ColoursOf(const engine::Mesh& mesh) {
    std::vector<Vec4> colours = mesh.colors;
    colours.resize(mesh.vertices.size(), Vec4(0));
    return colours;
}

// The brush step shared by the painting operations: `paint(vertex, colour)` for each vertex
// under the brush, then the colours go back to the mesh and the hairs are rebuilt.
template <class F>
void Brush(const engine::Mat4& animal, Vec3 pos, engine::Mesh& meshToPaint, engine::Mesh& furMesh,
           Fur& fur, float strength, float radius, F paint) {
    std::vector<Vec4> colours = ColoursOf(meshToPaint);
    for (std::size_t i = 0; i < meshToPaint.vertices.size(); ++i)
        if (glm::distance(pos, Vec3(animal * Vec4(meshToPaint.vertices[i], 1))) < radius)
            paint(i, colours[i]);
    meshToPaint.colors = std::move(colours);
    Painter::SetHairs(furMesh, meshToPaint, fur, strength);
}

float Painted(float value, float strength, bool replace) {
    // Adding 0.5 to 0.8 stops at 1. Replacing stores the strength unclamped, and SetHairs limits
    // the length again when it shrinks a card.
    return replace ? strength : std::clamp(value + strength, 0.0f, 1.0f);
}

} // namespace

void Painter::PaintDirection(const engine::Mat4& animal, Vec3 pos, engine::Mesh& meshToPaint,
                             engine::Mesh& FurMesh, Fur& fur, float strength, float radius) {
    const Vec3 delta = pos - _storedPos;
    // An amount outside 0 to 1 would make the mix below overshoot instead of blending.
    const float amount = std::clamp(strength, 0.0f, 1.0f);
    const auto& tangents = meshToPaint.tangents;
    const auto& normals = meshToPaint.normals;
    Brush(animal, pos, meshToPaint, FurMesh, fur, strength, radius, [&](std::size_t i, Vec4& c) {
        if (i >= tangents.size() || i >= normals.size())
            return; // no surface frame to comb in
        const Vec4 t = tangents[i];
        const Vec3 n = normals[i];
        const Vec3 tangent(t);
        const Vec3 bitangent = glm::cross(Normalized(tangent), Normalized(n)) * t.w;
        // The rows of the frame matrix, each dotted with the brush's movement.
        const Vec3 v = Normalized(
            Vec3(glm::dot(tangent, delta), glm::dot(bitangent, delta), glm::dot(n, delta)));
        c.r = glm::mix(c.r, v.x, amount);
        // This bitangent is crossed the opposite way to the one in SetHairs, and the minus makes
        // them agree. With tangent +x, normal +z and w = 1 it points to -y, so a move along +y
        // gives v.y = -1, green goes towards +1 and SetHairs leans the hair to +y.
        c.g = glm::mix(c.g, -v.y, amount);
    });
    _storedPos = pos;
}

void Painter::PaintLength(const engine::Mat4& animal, Vec3 pos, engine::Mesh& meshToPaint,
                          engine::Mesh& FurMesh, Fur& fur, float strength, float radius,
                          bool replace) {
    Brush(animal, pos, meshToPaint, FurMesh, fur, strength, radius,
          [&](std::size_t, Vec4& c) { c.b = Painted(c.b, strength, replace); });
}

void Painter::PaintLift(const engine::Mat4& animal, Vec3 pos, engine::Mesh& meshToPaint,
                        engine::Mesh& FurMesh, Fur& fur, float strength, float radius,
                        bool replace) {
    Brush(animal, pos, meshToPaint, FurMesh, fur, strength, radius,
          [&](std::size_t, Vec4& c) { c.a = Painted(c.a, strength, replace); });
}

std::size_t Painter::SetHairs(engine::Mesh& FurMesh, const engine::Mesh& meshToPaint, Fur& fur,
                              float) {
    const std::vector<int>& triangles = meshToPaint.triangles;
    const std::size_t vertexCount = meshToPaint.vertices.size();
    const std::size_t framed = std::min(meshToPaint.tangents.size(), meshToPaint.normals.size());
    auto colour = [&](int i) {
        return static_cast<std::size_t>(i) < meshToPaint.colors.size() ? meshToPaint.colors[i]
                                                                       : Vec4(0);
    };
    std::vector<Vec3> shown = FurMesh.vertices;
    std::size_t skipped = 0;
    for (std::size_t h = 0; h < fur.FurBaryCentrics.size(); ++h) {
        // x, y and z weigh the triangle's corners and w is its index: w = 7 leads to entries 21 to
        // 23 of the index list.
        const Vec4 b = fur.FurBaryCentrics[h];
        const std::size_t last = 4 * h + 3;
        // Compared as a float first: a huge or not-a-number index must not reach the cast.
        if (last >= fur.Vertices.size() || last >= shown.size() || !(b.w >= 0) ||
            !(b.w < static_cast<float>(meshToPaint.triangleCount()))) {
            ++skipped;
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(b.w);
        const int i0 = triangles[3 * k], i1 = triangles[3 * k + 1], i2 = triangles[3 * k + 2];
        auto inside = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertexCount; };
        // The surface frame comes from the first corner alone, so just i0 needs a tangent and
        // normal. Skipping before any write keeps the hair's corners in both buffers.
        if (!inside(i0) || !inside(i1) || !inside(i2) || static_cast<std::size_t>(i0) >= framed) {
            ++skipped;
            continue;
        }
        const Vec4 c = b.x * colour(i0) + b.y * colour(i1) + b.z * colour(i2);

        Vec3* card = &fur.Vertices[4 * h];
        // The root is the midpoint of the first two corners. It survives the rebuild because they
        // are put back at m + side and m - side; with a zero direction all four corners fall on m.
        const Vec3 m = (card[0] + card[1]) * 0.5f;
        const Vec4 t = meshToPaint.tangents[i0];
        const Vec3 tangent = Normalized(Vec3(t));
        const Vec3 normal = meshToPaint.normals[i0];
        const Vec3 bitangent = Normalized(glm::cross(normal, tangent));
        const Vec3 direction = Normalized(tangent * c.r + bitangent * (t.w * c.g) + normal * c.a);
        const Vec3 side = Normalized(glm::cross(normal, direction)) * (fur.Width / 2);
        card[0] = m + side;
        card[1] = m - side;
        card[2] = card[1] + direction * fur.Length;
        card[3] = card[0] + direction * fur.Length;

        // Scales the shown card about its root in width and length alike: 0.5 halves both, 0 folds
        // it onto m.
        const float f = std::clamp(c.b, 0.0f, 1.0f);
        for (int j = 0; j < 4; ++j)
            shown[4 * h + j] = m + (card[j] - m) * f;
    }
    FurMesh.vertices = std::move(shown);
    if (FurMesh.colors.empty())
        FurMesh.colors.assign(FurMesh.vertices.size(), Vec4(0));
    return skipped;
}

void Painter::Register(engine::Registry& r) {
    r.Component<Painter>("Painter");
}

} // namespace FurFactory
