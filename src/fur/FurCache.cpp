/*
 * Builds the simple surfaces fur grows on and keeps finished hair cards in a short queue, oldest
 * first. A caller asks Find with a key and, on null, paints on the key's Surface and hands the
 * cards to Add. Two keys match only when style, shape and placement all agree.
 */
#include "fur/FurCache.h"

#include <cmath>
#include <cstring>

namespace FurFactory {

using engine::Vec3;

namespace {

constexpr int kStacks = 8, kSlices = 12, kFaceGrid = 3;
constexpr float kPi = 3.14159265f;

void Ellipsoid(Vec3 half, engine::Mesh& m) {
    for (int i = 0; i <= kStacks; ++i) {
        const float v = float(i) / kStacks * kPi;
        for (int j = 0; j <= kSlices; ++j) {
            const float u = float(j) / kSlices * 2 * kPi;
            const Vec3 unit(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
            m.vertices.push_back(unit * half);
            // Dividing by the half size tilts the normal to suit a stretched ellipsoid; the floor
            // of 1e-4 avoids dividing by zero on a flat one.
            m.normals.push_back(glm::normalize(unit / glm::max(half, Vec3(1e-4f))));
            m.tangents.emplace_back(-std::sin(u), 0, std::cos(u), 1);
        }
    }
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
            // A ring holds kSlices + 1 = 13 vertices, the last repeating the first's place, so
            // cell i = 1, j = 0 has a = 13 and b = 26 in the ring after.
            const int a = i * (kSlices + 1) + j, b = a + kSlices + 1;
            m.triangles.insert(m.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

void Box(Vec3 half, engine::Mesh& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0), t(0), b(0);
            n[axis] = sign;
            t[(axis + 1) % 3] = 1;
            b[(axis + 2) % 3] = 1;
            // Each face gets its own 4 by 4 vertices, because the faces meeting at an edge need
            // different normals.
            const int first = int(m.vertices.size());
            for (int i = 0; i <= kFaceGrid; ++i)
                for (int j = 0; j <= kFaceGrid; ++j) {
                    const float s = float(i) / kFaceGrid * 2 - 1, r = float(j) / kFaceGrid * 2 - 1;
                    m.vertices.push_back((n + t * s + b * r) * half);
                    m.normals.push_back(n);
                    m.tangents.emplace_back(t, 1);
                }
            for (int i = 0; i < kFaceGrid; ++i)
                for (int j = 0; j < kFaceGrid; ++j) {
                    const int a = first + i * (kFaceGrid + 1) + j, c = a + kFaceGrid + 1;
                    m.triangles.insert(m.triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
                }
        }
}

// Compared bit for bit: a cached fur must be exactly the fur painting would give.
template <class T> bool Same(const T& a, const T& b) {
    // So 0 and -0 count as different, which costs a repainting but never gives other cards.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Same(const FurCache::Key& a, const FurCache::Key& b) {
    return a.style == b.style && a.skin.box == b.skin.box && a.skin.centred == b.skin.centred &&
           Same(a.skin.half, b.skin.half) && Same(a.skin.centre, b.skin.centre) &&
           Same(a.partToAnimal, b.partToAnimal);
}

} // namespace

engine::Mesh FurCache::Skin::Surface() const {
    engine::Mesh m;
    if (box)
        Box(half, m);
    else
        Ellipsoid(half, m);
    if (centred)
        for (Vec3& v : m.vertices)
            v += centre;
    return m;
}

// Must agree with the triangles Surface builds, since the coat counts its hairs from this before
// any are painted: 6 * 3 * 3 * 2 = 108 for a box, 8 * 12 * 2 = 192 for an ellipsoid.
std::size_t FurCache::Skin::triangleCount() const {
    return box ? 6 * kFaceGrid * kFaceGrid * 2 : kStacks * kSlices * 2;
}

const engine::Mesh* FurCache::Find(const Key& key) const {
    for (const Entry& e : entries_)
        if (Same(e.key, key))
            return &e.cards;
    return nullptr;
}

// Does not look for an equal key, so call Find first. The reference holds until this entry is
// itself dropped: a deque keeps its other elements in place when its ends change.
const engine::Mesh& FurCache::Add(Key key, engine::Mesh cards) {
    if (entries_.size() >= kMostKept)
        entries_.pop_front();
    entries_.push_back({std::move(key), std::move(cards)});
    return entries_.back().cards;
}

FurCache& FurCache::Shared() {
    static FurCache cache;
    return cache;
}

} // namespace FurFactory
