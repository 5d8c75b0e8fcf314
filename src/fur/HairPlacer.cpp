#include "fur/HairPlacer.h"

#include "fur/Fur.h"

#include <cmath>

namespace FurFactory {

using engine::Vec3;
using engine::Vec4;

namespace {

// Barycentric weights of the j-th root on a triangle: the centre first, then points of a
// low-discrepancy sequence, which spread evenly for any count.
Vec3 RootWeights(int j) {
    const float u0 = 1.0f / 3 + j * 0.7548776662f;
    const float v0 = 1.0f / 3 + j * 0.5698402910f;
    float u = u0 - std::floor(u0);
    float v = v0 - std::floor(v0);
    if (u + v > 1) { // the other half of the unit square folds onto the triangle
        u = 1 - u;
        v = 1 - v;
    }
    return {1 - u - v, u, v};
}

} // namespace

void HairPlacer::Place(const engine::Mesh& meshToPaint, int hairsPerTriangle, Fur& fur,
                       engine::Mesh& furMesh) {
    fur.Vertices.clear();
    fur.FurBaryCentrics.clear();
    furMesh = engine::Mesh{};
    const auto& tris = meshToPaint.triangles;
    const auto count = static_cast<int>(meshToPaint.vertices.size());
    for (std::size_t k = 0; k < meshToPaint.triangleCount(); ++k) {
        const int a = tris[3 * k], b = tris[3 * k + 1], c = tris[3 * k + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        for (int j = 0; j < hairsPerTriangle; ++j) {
            const Vec3 w = RootWeights(j);
            const Vec3 root = w.x * meshToPaint.vertices[a] + w.y * meshToPaint.vertices[b] +
                              w.z * meshToPaint.vertices[c];
            const int first = static_cast<int>(fur.Vertices.size());
            fur.FurBaryCentrics.push_back(Vec4(w, static_cast<float>(k)));
            fur.Vertices.insert(fur.Vertices.end(), 4, root);
            furMesh.triangles.insert(furMesh.triangles.end(),
                                     {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    furMesh.vertices = fur.Vertices;
}

} // namespace FurFactory
