#pragma once
// A document's objects as read: every value checked, every reference resolved to an object's
// index in the document. Building a copy then only runs the setters.
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/Template.h"

#include <functional>
#include <map>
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

using ComponentTypes = std::vector<std::shared_ptr<const TypeInfo>>;

// An object a document names by id. The objects inside a template copy with an id are named
// too, as "copy/inner" (and deeper copies "copy/inner/deeper").
struct IdSpec {
    int index;            // -1 for a copy of a template with several roots, which is no one object
    ComponentTypes types; // the component types the object ends up with, in order
    std::string path;     // where it was written, for messages
    std::string copyOf;   // the template, when the object is a copy of one
};

// A component field set over what a template gives it.
struct FieldOverride {
    std::size_t component; // its place on the object
    std::shared_ptr<const TypeInfo> type;
    Setter fields;
};

struct ObjectSpec;

// What a copy changes on one object inside it, and what it adds to it.
struct Override {
    int target = 0; // the object's index within the template (0 is its root)
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<FieldOverride> fields;
    std::vector<ComponentSpec> components; // added after the template's own
    std::vector<ObjectSpec> children;      // added after the template's own
};

struct ObjectsSpec;

struct ObjectSpec {
    // In a copy, the index of its root; the template's objects follow it in their order.
    int index = 0;
    // Set: a copy of this template's objects, changed by the overrides in order.
    std::shared_ptr<const ObjectsSpec> copyOf;
    std::vector<Override> overrides;
    // The name and pose the object ends up with (a copy's come from its template unless
    // overridden).
    std::optional<std::string> name;
    std::string tag;
    int layer = 0;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // The component types the object ends up with, in order.
    ComponentTypes types;
};

// The objects of a scene or template document (a template has one root, or several that a
// scene copies side by side).
struct ObjectsSpec {
    std::vector<ObjectSpec> roots;
    int objectCount = 0;
    std::map<std::string, IdSpec> ids;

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
