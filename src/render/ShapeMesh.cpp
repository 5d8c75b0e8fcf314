/*
 * Generates the box, sphere and capsule as vertex and index lists on the CPU; no GL is called
 * here. Box builds six separate faces, while Round builds rings of latitude for both sphere and
 * capsule and joins neighbouring rings with triangles. Positions stay within 0.5 of the origin.
 */
#include "render/ShapeMesh.h"

#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

ShapeMesh Box() {
    ShapeMesh m;
    // Each face: its normal and two axes along it.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        // Faces share no vertices, so each corner keeps its own face's normal and the edges shade
        // sharply: 24 vertices and 36 indices in all.
        const auto base = std::uint16_t(m.vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            // The corners run round the face as (-,-), (+,-), (+,+), (-,+), which the indices
            // below split along the diagonal from corner 0 to corner 2.
            const float a = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            const float b = corner >= 2 ? 0.5f : -0.5f;
            ShapeVertex v{};
            for (int i = 0; i < 3; ++i) {
                v.position[i] = f[0][i] * 0.5f + f[1][i] * a + f[2][i] * b;
                v.normal[i] = f[0][i];
            }
            m.vertices.push_back(v);
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            m.indices.push_back(std::uint16_t(base + i));
    }
    return m;
}

// Rings from the top pole to the bottom one; a capsule repeats the equator, so that the
// upper and lower halves can move apart.
ShapeMesh Round(bool capsule) {
    constexpr int kStacks = 12;
    constexpr int kSlices = 20;
    ShapeMesh m;
    int rings = 0;
    for (int i = 0; i <= kStacks; ++i) {
        // A sphere gets 13 rings and a capsule 14. The two equator rings coincide here, so the
        // band between them has no height until the halves are moved apart.
        const int copies = capsule && i == kStacks / 2 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // Latitude falls from a quarter turn at i = 0 through 0 at i = 6 to minus a quarter
            // turn at i = 12.
            const float lat = kPi * 0.5f - kPi * float(i) / kStacks;
            const float half = !capsule                                               ? 0.0f
                               : (i < kStacks / 2 || (i == kStacks / 2 && copy == 0)) ? 1.0f
                                                                                      : -1.0f;
            // The last vertex of a ring repeats the first one's place, giving 21 per ring, so the
            // index loop never has to wrap round.
            for (int j = 0; j <= kSlices; ++j) {
                const float lon = 2 * kPi * float(j) / kSlices;
                const float n[3] = {std::cos(lat) * std::cos(lon), std::sin(lat),
                                    std::cos(lat) * std::sin(lon)};
                ShapeVertex v{};
                for (int k = 0; k < 3; ++k) {
                    v.normal[k] = n[k];
                    v.position[k] = n[k] * 0.5f;
                }
                v.half = half;
                m.vertices.push_back(v);
            }
            ++rings;
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int j = 0; j < kSlices; ++j) {
            // a lies on the upper ring and b straight below it. For r = 1, j = 0 they are 21 and
            // 42, giving triangles 21, 42, 22 and 22, 42, 43. A capsule's 294 vertices fit 16-bit
            // indices easily.
            const auto a = std::uint16_t(r * (kSlices + 1) + j);
            const auto b = std::uint16_t(a + kSlices + 1);
            for (std::uint16_t i :
                 {a, b, std::uint16_t(a + 1), std::uint16_t(a + 1), b, std::uint16_t(b + 1)})
                m.indices.push_back(i);
        }
    return m;
}

} // namespace

ShapeMesh ShapeMesh::Make(engine::MeshPrimitive primitive) {
    switch (primitive) {
    case engine::MeshPrimitive::Box:
        return Box();
    case engine::MeshPrimitive::Sphere:
        return Round(false);
    case engine::MeshPrimitive::Capsule:
        return Round(true);
    }
    // Reached only by a value outside the three cases.
    return Box();
}

} // namespace render
