#include "fur/FurCoat.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HairCards.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "fur/Fur.h"
#include "fur/FurStyle.h"
#include "fur/HairPlacer.h"
#include "fur/Painter.h"

#include <algorithm>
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

// Places the hairs on `skin` and paints them with the style's strokes, as the fur tool does;
// `animal` stands where the strokes were written.
engine::Mesh Painted(engine::Mesh& skin, const FurStyle& style, const engine::Transform& animal,
                     std::size_t& hairs) {
    Fur fur;
    fur.Length = style.length;
    fur.Width = style.width;
    engine::Mesh cards;
    HairPlacer::Place(skin, style.hairsPerTriangle, fur, cards);
    Painter::SetHairs(cards, skin, fur, 0);
    Painter::_storedPos = {0, 0, 0}; // every fur starts from the same brush position
    for (const Stroke& s : style.strokes) {
        switch (s.paint) {
        case Stroke::Paint::Direction:
            Painter::PaintDirection(animal, s.pos, skin, cards, fur, s.strength, s.radius);
            break;
        case Stroke::Paint::Length:
            Painter::PaintLength(animal, s.pos, skin, cards, fur, s.strength, s.radius, s.replace);
            break;
        case Stroke::Paint::Lift:
            Painter::PaintLift(animal, s.pos, skin, cards, fur, s.strength, s.radius, s.replace);
            break;
        }
    }
    hairs += fur.FurBaryCentrics.size();
    return cards;
}

// A model's colour as fur takes it: the mean of its vertices' colours.
Vec4 MeanColour(const engine::Mesh& m) {
    if (m.colors.empty())
        return Vec4(1);
    Vec4 sum(0);
    for (const Vec4& c : m.colors)
        sum += c;
    return sum / float(m.colors.size());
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

engine::Mesh FurCoat::SurfaceOf(const engine::Model& model) {
    // The ellipsoid within the model's bounds: as many hairs as a simple shape of its size
    // carries, where the model's own thousands of triangles would bury its face.
    engine::Mesh m;
    Ellipsoid(0.5f * (model.hi - model.lo), m);
    const Vec3 centre = 0.5f * (model.hi + model.lo);
    for (Vec3& v : m.vertices)
        v += centre;
    return m;
}

void FurCoat::OnUpdate() {
    if (!grown_ && furry && style)
        Grow();
}

void FurCoat::Grow() {
    grown_ = true;
    const engine::Mat4 toAnimal = glm::inverse(transform().localToWorldMatrix());
    // Where the strokes were written: the animal's own space, its heart at the origin.
    engine::GameObject* brush = engine().CreateObject("Fur Brush");
    // Every part's skin: its model where it shows one, else its simple shape.
    struct Skin {
        engine::GameObject* part;
        engine::Mesh mesh;
        Vec4 colour;
    };
    std::vector<Skin> skins;
    for (engine::MeshModel* shown : gameObject().GetComponentsInChildren<engine::MeshModel>())
        if (shown->model)
            skins.push_back({&shown->gameObject(), SurfaceOf(*shown->model),
                             shown->colour * MeanColour(shown->model->mesh)});
    for (engine::MeshShape* shape : gameObject().GetComponentsInChildren<engine::MeshShape>())
        if (!shape->gameObject().GetComponent<engine::MeshModel>())
            skins.push_back({&shape->gameObject(), SurfaceOf(*shape), shape->colour});
    for (Skin& s : skins) {
        engine::GameObject& part = *s.part;
        if (&part == &gameObject() || part.GetComponent<engine::HairCards>() ||
            std::find(bareParts.begin(), bareParts.end(), part.name) != bareParts.end())
            continue; // the heart and the bare parts stay bare
        // Painted in the animal's space, where the strokes are written, then kept in the
        // part's own, so the hair goes where the part goes.
        const engine::Mat4 partToAnimal = toAnimal * part.transform().localToWorldMatrix();
        engine::Mesh& skin = s.mesh;
        const glm::mat3 turn(partToAnimal);
        for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
            skin.vertices[i] = Apply(partToAnimal, skin.vertices[i]);
            skin.normals[i] = glm::normalize(turn * skin.normals[i]);
            skin.tangents[i] = Vec4(glm::normalize(turn * Vec3(skin.tangents[i])), 1);
        }
        engine::Mesh cards = Painted(skin, *style, brush->transform(), hairs_);
        const engine::Mat4 back = glm::inverse(partToAnimal);
        cards.colors.resize(cards.vertices.size());
        for (std::size_t i = 0; i < cards.vertices.size(); ++i) {
            cards.vertices[i] = Apply(back, cards.vertices[i]);
            const Vec4 tint = i % 4 < 2 ? style->rootColour : style->tipColour;
            cards.colors[i] = glm::clamp(s.colour * tint, Vec4(0), Vec4(1));
        }
        cards.normals.clear();
        cards.tangents.clear();
        part.AddComponent<engine::HairCards>()->cards = std::move(cards);
    }
    engine().Destroy(brush);
}

void FurCoat::Register(engine::Registry& r) {
    r.Component<FurCoat>("FurCoat")
        .Field("furry", &FurCoat::furry)
        .Field("style", &FurCoat::style)
        .Field("bareParts", &FurCoat::bareParts);
}

} // namespace FurFactory
