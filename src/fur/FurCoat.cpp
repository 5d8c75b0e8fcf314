#include "fur/FurCoat.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HairCards.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "fur/FurFileError.h"
#include "fur/FurStyle.h"
#include "fur/FurTool.h"

#include <cmath>

namespace FurFactory {

using engine::Vec3;
using engine::Vec4;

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
            m.normals.push_back(glm::normalize(unit / glm::max(half, Vec3(1e-4f))));
            m.tangents.emplace_back(-std::sin(u), 0, std::cos(u), 1);
        }
    }
    for (int i = 0; i < kStacks; ++i)
        for (int j = 0; j < kSlices; ++j) {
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

Vec3 Apply(const engine::Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1));
}

} // namespace

engine::Mesh FurCoat::SurfaceOf(const engine::MeshShape& shape) {
    engine::Mesh m;
    const Vec3 half = shape.size * 0.5f;
    if (shape.primitive == engine::MeshPrimitive::Box)
        Box(half, m);
    else
        Ellipsoid(half, m);
    return m;
}

void FurCoat::OnUpdate() {
    if (!grown_ && furry && style)
        Grow();
}

void FurCoat::Grow() {
    grown_ = true;
    const engine::Mat4 toAnimal = glm::inverse(transform().localToWorldMatrix());
    const StrokeFile strokes = style->Strokes();
    for (engine::MeshShape* shape : gameObject().GetComponentsInChildren<engine::MeshShape>()) {
        engine::GameObject& part = shape->gameObject();
        if (&part == &gameObject() || part.GetComponent<engine::HairCards>())
            continue; // the heart stays bare
        // Painted in the animal's space, where the strokes are written, then kept in the
        // part's own, so the hair goes where the part goes.
        const engine::Mat4 partToAnimal = toAnimal * part.transform().localToWorldMatrix();
        engine::Mesh skin = SurfaceOf(*shape);
        const glm::mat3 turn(partToAnimal);
        for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
            skin.vertices[i] = Apply(partToAnimal, skin.vertices[i]);
            skin.normals[i] = glm::normalize(turn * skin.normals[i]);
            skin.tangents[i] = Vec4(glm::normalize(turn * Vec3(skin.tangents[i])), 1);
        }
        FurToolResult made;
        try {
            made = FurTool::Paint(skin, strokes);
        } catch (const FurFileError& e) {
            engine().log().Error("FurCoat on '" + gameObject().name + "': " + style->path + ": " +
                                 e.what());
            return;
        }
        const engine::Mat4 back = glm::inverse(partToAnimal);
        engine::Mesh& cards = made.furMesh;
        cards.colors.resize(cards.vertices.size());
        for (std::size_t i = 0; i < cards.vertices.size(); ++i) {
            cards.vertices[i] = Apply(back, cards.vertices[i]);
            const Vec4 tint = i % 4 < 2 ? style->rootColour : style->tipColour;
            cards.colors[i] = glm::clamp(shape->colour * tint, Vec4(0), Vec4(1));
        }
        cards.normals.clear();
        cards.tangents.clear();
        part.AddComponent<engine::HairCards>()->cards = std::move(cards);
        hairs_ += made.hairs;
    }
}

void FurCoat::Register(engine::Registry& r) {
    r.Component<FurCoat>("FurCoat").Field("furry", &FurCoat::furry).Field("style", &FurCoat::style);
}

} // namespace FurFactory
