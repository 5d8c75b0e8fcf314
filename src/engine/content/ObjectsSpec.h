#pragma once
// A document's objects as read: every value checked, every reference resolved to an object's
// index in the document. Building a copy then only runs the setters.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/Template.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::content {

using Links = std::vector<GameObject*>; // the objects made from one document, by index
using Setter = std::function<void(void* target, const Links& links)>;

struct ComponentSpec {
    std::shared_ptr<const TypeInfo> type;
    bool enabled = true;
    Setter fields; // given the component as its own type
};

struct ObjectSpec {
    int index = 0;
    TemplateRef instance; // set: a copy of this template, its root overridden by what is set
    std::optional<std::string> name;
    std::string tag;
    int layer = 0;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // The component types the object ends up with, in order (a copy's are its template's).
    std::vector<std::shared_ptr<const TypeInfo>> types;
};

// The objects of a scene or template document.
struct ObjectsSpec {
    std::vector<ObjectSpec> roots;
    int objectCount = 0;

    // Makes every object and component first, then sets the fields, so that references
    // between them resolve; the caller holds the engine in a Build batch.
    std::vector<GameObject*> Build(Engine& engine) const;
};

// Run by the engine inside the LoadGuard of the scene load.
SceneBuilder BuilderFor(std::shared_ptr<const ObjectsSpec> plan);

template <class V> Setter Assign(V value) {
    return [value](void* field, const Links&) { *static_cast<V*>(field) = value; };
}

} // namespace engine::content
