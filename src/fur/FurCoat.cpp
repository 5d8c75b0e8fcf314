#include "fur/FurCoat.h"

#include "engine/GameObject.h"
#include "engine/HairCards.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "fur/Fur.h"
#include "fur/FurCache.h"
#include "fur/FurStyle.h"
#include "fur/HairPlacer.h"
#include "fur/Painter.h"

#include <algorithm>
#include <cmath>

namespace FurFactory {

using engine::Vec3;
using engine::Vec4;

namespace {

Vec3 Apply(const engine::Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1));
}

// Places the hairs on `skin` and paints them with the style's strokes, as the fur tool does,
// the skin standing in the animal's own space, where the strokes were written.
engine::Mesh Painted(engine::Mesh& skin, const FurStyle& style) {
    const engine::Mat4 animal(1);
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
    return cards;
}

// A part's fur painted in the animal's space, where the strokes are written, then kept in the
// part's own, so the hair goes where the part goes.
engine::Mesh PaintedInPart(const FurCache::Key& key) {
    engine::Mesh skin = key.skin.Surface();
    const engine::Mat4& partToAnimal = key.partToAnimal;
    const glm::mat3 turn(partToAnimal);
    for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
        skin.vertices[i] = Apply(partToAnimal, skin.vertices[i]);
        skin.normals[i] = glm::normalize(turn * skin.normals[i]);
        skin.tangents[i] = Vec4(glm::normalize(turn * Vec3(skin.tangents[i])), 1);
    }
    engine::Mesh cards = Painted(skin, *key.style);
    const engine::Mat4 back = glm::inverse(partToAnimal);
    for (Vec3& v : cards.vertices)
        v = Apply(back, v);
    cards.colors.clear();
    cards.normals.clear();
    cards.tangents.clear();
    return cards;
}

// The cards of `key` coloured by the part's colour, darker at the root: painted, or copied
// from the cache when an animal of the same kind was painted before.
engine::Mesh Cards(const FurCache::Key& key, Vec4 colour) {
    FurCache& cache = FurCache::Shared();
    const engine::Mesh* painted = cache.Find(key);
    if (!painted)
        painted = &cache.Add(key, PaintedInPart(key));
    engine::Mesh cards = *painted;
    cards.colors.resize(cards.vertices.size());
    for (std::size_t i = 0; i < cards.vertices.size(); ++i) {
        const Vec4 tint = i % 4 < 2 ? key.style->rootColour : key.style->tipColour;
        cards.colors[i] = glm::clamp(colour * tint, Vec4(0), Vec4(1));
    }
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

FurCache::Skin FurCoat::SkinOf(const engine::MeshShape& shape) {
    FurCache::Skin skin;
    skin.box = shape.primitive == engine::MeshPrimitive::Box;
    skin.half = shape.size * 0.5f;
    return skin;
}

FurCache::Skin FurCoat::SkinOf(const engine::Model& model) {
    // The ellipsoid within the model's bounds: as many hairs as a simple shape of its size
    // carries, where the model's own thousands of triangles would bury its face.
    FurCache::Skin skin;
    skin.half = 0.5f * (model.hi - model.lo);
    skin.centre = 0.5f * (model.hi + model.lo);
    skin.centred = true;
    return skin;
}

void FurCoat::OnUpdate() {
    if (!grown_ && furry && style)
        Grow();
}

void FurCoat::Grow() {
    grown_ = true;
    const engine::Mat4 toAnimal = glm::inverse(transform().localToWorldMatrix());
    // Every part's skin: its model where it shows one, else its simple shape.
    struct Part {
        engine::GameObject* object;
        FurCache::Skin skin;
        Vec4 colour;
    };
    std::vector<Part> parts;
    for (engine::MeshModel* shown : gameObject().GetComponentsInChildren<engine::MeshModel>())
        if (shown->model)
            parts.push_back({&shown->gameObject(), SkinOf(*shown->model),
                             shown->colour * MeanColour(shown->model->mesh)});
    for (engine::MeshShape* shape : gameObject().GetComponentsInChildren<engine::MeshShape>())
        if (!shape->gameObject().GetComponent<engine::MeshModel>())
            parts.push_back({&shape->gameObject(), SkinOf(*shape), shape->colour});
    for (Part& p : parts) {
        engine::GameObject& part = *p.object;
        if (&part == &gameObject() || part.GetComponent<engine::HairCards>() ||
            std::find(bareParts.begin(), bareParts.end(), part.name) != bareParts.end())
            continue; // the heart and the bare parts stay bare
        // Where the part stands now is where its hair is painted, whenever it is drawn.
        FurCache::Key key{style, p.skin, toAnimal * part.transform().localToWorldMatrix()};
        hairs_ += p.skin.triangleCount() * std::size_t(std::max(style->hairsPerTriangle, 0));
        part.AddComponent<engine::HairCards>()->GrowWhenRead(
            [key = std::move(key), colour = p.colour] { return Cards(key, colour); });
    }
}

void FurCoat::Register(engine::Registry& r) {
    r.Component<FurCoat>("FurCoat")
        .Field("furry", &FurCoat::furry)
        .Field("style", &FurCoat::style)
        .Field("bareParts", &FurCoat::bareParts);
}

} // namespace FurFactory
