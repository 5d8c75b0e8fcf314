// A field's value by its kind: plain values, enums, references to objects, components,
// assets and templates, records, lists and event bindings.
#include "engine/content/Compiler.h"
#include "engine/content/Loader.h"
#include "engine/content/Messages.h"

#include "engine/GameObject.h"
#include "engine/MeshFile.h"

namespace engine::content {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A value of a field with rules of its own (a picture, bounds, a scene index, a positive vector),
// else by its kind.
Setter Compiler::FieldValue(const FieldInfo& field, const json& v, const FieldPath& path) {
    // The rules are tried in order and the first three return, so a field marked picture, model or
    // positive has its bounds and scene index ignored. The value is read and checked here, before
    // any object is touched; the setter only stores the result.
    if (field.picture) {
        const std::string name = ReadString(v, path);
        // An empty name means no picture: it is assigned as it is, with no file looked for and no
        // media use recorded.
        if (name.empty())
            return Assign(name);
        const fs::path p(name);
        // Normalising first catches a path that climbs out part-way: "a/../../b" becomes "../b"
        // and is refused, while "a/../b" becomes "b" and passes.
        if (p.is_absolute() || *p.lexically_normal().begin() == "..")
            Fail(path, "expected a picture's path under the content root, not " + Shown(v));
        MediaUse use{MediaUse::Kind::Picture, file_, path.str(), name, {}, {}};
        if (std::optional<std::string> problem = loader_.CheckMedia(use))
            Fail(path, "picture '" + name + "': " + *problem);
        // Recorded only after CheckMedia, which fills in use.path; TakeMediaUses later tells files
        // apart by that path.
        mediaUses_.push_back(std::move(use));
        return Assign(name);
    }
    if (field.model) {
        auto set = field.type->setAsset;
        const std::string name = ReadString(v, path);
        if (name.empty())
            return [set](void* f, const Links&) { set(f, nullptr); };
        const fs::path p(name);
        // The extension is compared exactly, so "ship.OBJ" is refused like any other ending.
        if (p.is_absolute() || *p.lexically_normal().begin() == ".." ||
            (p.extension() != ".obj" && p.extension() != ".mesh"))
            Fail(path, "expected a model's path under the content root ending in .obj or .mesh, "
                       "not " +
                           Shown(v));
        std::shared_ptr<const Asset> model;
        try {
            model = loader_.LoadModel(name);
        } catch (const MeshFileError& e) {
            // A fault in the model file is reported at the field that names it, not as a bare
            // MeshFileError.
            Fail(path, "model " + std::string(e.what()));
        }
        // The setter shares ownership of the model, so one copy serves every object it is run on
        // and lives at least as long as the setter.
        return [set, model](void* f, const Links&) { set(f, model); };
    }
    if (field.positive) {
        const Vec2 size = ReadVector<2>(v, path);
        // Zero counts as too small: [3, 0] fails. Testing for "not above" also refuses a NaN,
        // which a test for "at most 0" would let through.
        if (!(size.x > 0 && size.y > 0))
            Fail(path, Shown(v) + " must be above 0 in both coordinates");
        return Assign(size);
    }
    // From here on the value is read and assigned as an int, whatever kind field.type has.
    if (!field.bounds && !field.sceneIndex)
        return Value(*field.type, v, path);
    const int n = ReadInt(v, path);
    // Both ends are allowed: with 0 to 3, the values 0 and 3 pass and 4 fails.
    if (field.bounds && (n < field.bounds->min || n > field.bounds->max))
        Fail(path, Shown(v) + " is out of range (" + std::to_string(field.bounds->min) + " to " +
                       std::to_string(field.bounds->max) + ")");
    if (field.sceneIndex) {
        if (n < 0)
            Fail(path, "a build index cannot be negative");
        // Whether a scene has this index is not settled here. The use is recorded with its place,
        // so that it can be held to the scene list once that is known.
        sceneIndexUses_.push_back({file_, path.str(), n});
    }
    return Assign(n);
}

Setter Compiler::Value(const FieldType& type, const json& v, const FieldPath& path) {
    // ListValue calls this directly for its elements, so the special rules of FieldValue do not
    // reach inside a list. Each case checks the value now and returns a setter that expects a
    // pointer to a field of exactly that type.
    switch (type.kind) {
    case FieldKind::Bool:
        return Assign(ReadBool(v, path));
    case FieldKind::Int:
        return Assign(ReadInt(v, path));
    case FieldKind::Float:
        return Assign(ReadFloat(v, path));
    case FieldKind::Double:
        return Assign(ReadNumber(v, path));
    case FieldKind::String:
        return Assign(ReadString(v, path));
    case FieldKind::Vec2:
        return Assign(ReadVector<2>(v, path));
    case FieldKind::Vec3:
        return Assign(ReadVector<3>(v, path));
    case FieldKind::Vec4:
        return Assign(ReadVector<4>(v, path));
    case FieldKind::Quat:
        return Assign(ReadRotation(v, path));
    case FieldKind::Enum:
        return EnumValue(type, v, path);
    case FieldKind::Object:
        return ObjectRef(v, path);
    case FieldKind::Component:
        return ComponentRef(type, v, path);
    case FieldKind::Asset:
        return AssetValue(type, v, path);
    case FieldKind::Template: {
        if (v.is_null())
            return Assign(TemplateRef());
        // The right kind of document is not enough: one with several roots gives no single templ
        // to refer to, so that is refused separately.
        TemplateRef templ = Refer(v, path, Kind::Template).templ;
        if (!templ)
            Fail(path, "'" + v.get<std::string>() + "' " + kSeveralRoots);
        return Assign(templ);
    }
    case FieldKind::Record: {
        auto record = registry_.Find(type.target);
        // Being registered is not enough either: the type must have the Record role before its
        // fields are read from the value.
        if (!record || record->role != TypeRole::Record)
            Fail(path, registry_.NameOf(type.target) + " is not a registered record type");
        return Fields(*record, v, path, {});
    }
    case FieldKind::List:
        return ListValue(type, v, path);
    case FieldKind::Event:
        return EventValue(type, v, path);
    }
    Fail(path, "unsupported field");
}

Setter Compiler::EnumValue(const FieldType& type, const json& v, const FieldPath& path) {
    const EnumInfo* info = registry_.FindEnum(type.target);
    if (!info)
        Fail(path, registry_.NameOf(type.target) + " is not a registered enum");
    const bool byName = v.is_string();
    // Only whole numbers count, so 2.0 is refused, and a string such as "2" is compared with the
    // names and never with the values.
    if (!byName && !v.is_number_integer())
        Fail(path, "expected a " + info->name + " name or number, not " + Shown(v));
    for (const auto& [name, value] : info->values)
        if (byName                   ? v.get<std::string>() == name
            : v.is_number_unsigned() ? v.get<std::uint64_t>() == std::uint64_t(value)
                                     : v.get<std::int64_t>() == value)
            return [set = type.setEnum, n = value](void* f, const Links&) { set(f, n); };
    // The message lists every choice with its number, as in "Low 0, High 1", so the author need
    // not look the enum up.
    std::string names;
    for (const auto& [name, value] : info->values)
        names += (names.empty() ? "" : ", ") + name + " " + std::to_string(value);
    Fail(path, "no " + info->name + " " + Shown(v) + " (there are " + names + ")");
}

void Compiler::NeedObjects(const FieldPath& path) const {
    // Callers ask this before looking at the value, so even null or an empty list is refused where
    // objects are not allowed.
    if (!objectsAllowed_)
        Fail(path, "only scenes and templates can refer to objects");
}

const Compiler::Entry& Compiler::EntryFor(const json& id, const FieldPath& path) const {
    // Ids are looked up in this document alone. ids_ must already hold its objects when values are
    // read, or a reference to one written further down would not be found.
    return Find(ids_, ReadString(id, path), "this document", path);
}

Setter Compiler::ObjectRef(const json& v, const FieldPath& path) {
    NeedObjects(path);
    if (v.is_null())
        return Assign(Ref<GameObject>());
    // Only the object's position is kept. The setter looks it up in the links it is given, so the
    // same setter can serve many instances, each with its own objects.
    const int i = EntryFor(v, path).index;
    return [i](void* f, const Links& links) { *static_cast<Ref<GameObject>*>(f) = links[i]; };
}

// The component a {"object": id, "component": type} names: the first on that object of the
// named type (or of the wanted one when no name is given).
Compiler::Target Compiler::ComponentOn(const json& ref, const FieldPath& path,
                                       std::optional<std::type_index> wanted,
                                       bool nameRequired) const {
    // The id is resolved first and reported at the "object" key, so a wrong id is not mistaken for
    // a missing component.
    const Entry& entry = EntryFor(Required(ref, path, "object"), FieldPath(path, "object"));
    std::shared_ptr<const TypeInfo> named;
    if (auto it = ref.find("component"); it != ref.end()) {
        const std::string name = ReadString(*it, FieldPath(path, "component"));
        named = registry_.Find(name);
        if (!named || named->role != TypeRole::Component)
            Fail(FieldPath(path, "component"), "unknown component type '" + name + "'");
    } else if (nameRequired) {
        Required(ref, path, "component");
    }
    // A caller that passes no wanted type must set nameRequired: with neither a name nor a wanted
    // type there would be nothing to dereference here.
    const std::type_index sought = named ? named->type : *wanted;
    const std::string objectName = ref.at("object").get<std::string>();
    for (std::size_t k = 0; k < entry.types.size(); ++k) {
        if (!registry_.IsA(*entry.types[k], sought))
            continue;
        // Without a name, sought is the wanted type and this cannot fail. With one, the first
        // match decides: if it does not fit the field, the reference is refused and later
        // components are not tried.
        if (wanted && !registry_.IsA(*entry.types[k], *wanted))
            Fail(path, "the " + entry.types[k]->name + " on '" + objectName + "' is not " +
                           WithArticle(registry_.NameOf(*wanted)));
        return {entry, k};
    }
    Fail(path, "object '" + objectName + "' has no " + registry_.NameOf(sought));
}

Setter Compiler::ComponentRef(const FieldType& type, const json& v, const FieldPath& path) {
    NeedObjects(path);
    auto set = type.setComponent;
    if (v.is_null())
        return [set](void* f, const Links&) { set(f, nullptr); };
    if (!v.is_object())
        Fail(path, "expected {\"object\": id, \"component\": type} or null, not " + Shown(v));
    CheckKeys(v, path, {"object", "component"}, "a component reference");
    // The field's type stands in for a missing "component", so {"object": "door"} picks the first
    // component on door that is a type.target.
    const Target t = ComponentOn(v, path, type.target, false);
    // The component is found again by its position, so components() on the built object must keep
    // the order of entry.types. A component added in front would shift every reference.
    return [set, i = t.entry.index, k = t.component](void* f, const Links& links) {
        set(f, links[i]->components()[k].get());
    };
}

Setter Compiler::AssetValue(const FieldType& type, const json& v, const FieldPath& path) {
    auto set = type.setAsset;
    if (v.is_null())
        return [set](void* f, const Links&) { set(f, nullptr); };
    std::shared_ptr<const Asset> asset = Refer(v, path, Kind::Asset).asset;
    // Refer only settles that the document is an asset. Its type is checked here because the
    // setter stores it without a further look.
    if (!type.acceptsAsset(*asset))
        Fail(path, "'" + v.get<std::string>() + "' is " + loader_.Describe(*asset) + ", not " +
                       WithArticle(registry_.NameOf(type.target)));
    return [set, asset](void* f, const Links&) { set(f, asset); };
}

Setter Compiler::ListValue(const FieldType& type, const json& v, const FieldPath& path) {
    if (!v.is_array())
        Fail(path, "expected a list [...], not " + Shown(v));
    std::vector<Setter> items;
    for (std::size_t i = 0; i < v.size(); ++i)
        items.push_back(Value(*type.element, v[i], FieldPath(path, i)));
    // The list gets its final size before any address is taken with at, since resizing afterwards
    // could move the elements. An empty list still runs resize, which leaves the field with no
    // items.
    return [resize = type.resize, at = type.at, items](void* f, const Links& links) {
        resize(f, items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i](at(f, i), links);
    };
}

// [{"object": id, "component": type, "method": name}, ...]: listeners calling component methods.
Setter Compiler::EventValue(const FieldType& type, const json& v, const FieldPath& path) {
    NeedObjects(path);
    if (!v.is_array())
        Fail(path, "expected a list of {\"object\", \"component\", \"method\"}, not " + Shown(v));
    // One checked listener, held as positions rather than pointers because the objects do not
    // exist yet. The method name is kept for use when the call is made.
    struct Binding {
        int object;
        std::size_t component;
        std::function<void(Component&, const Argument&)> call;
        std::string method;
    };
    std::vector<Binding> bindings;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& b = v[i];
        const FieldPath bPath(path, i);
        if (!b.is_object())
            Fail(bPath, "expected {\"object\", \"component\", \"method\"}, not " + Shown(b));
        CheckKeys(b, bPath, {"object", "component", "method"}, "a method binding");
        // An event names no component type to fall back on, so each binding has to give one.
        const Target t = ComponentOn(b, bPath, std::nullopt, true);
        // The type actually on the object, which may derive from the one named, so methods of the
        // derived type can be bound too.
        const TypeInfo& target = *t.entry.types[t.component];
        const FieldPath methodPath(bPath, "method");
        const std::string name = ReadString(Required(b, bPath, "method"), methodPath);
        const MethodInfo* method = registry_.FindMethod(target, name);
        if (!method)
            Fail(methodPath, target.name + " has no bindable method '" + name + "'");
        // A method that takes nothing fits any event; otherwise the signatures must be equal. An
        // int method on a float event is refused, not converted.
        if (method->signature != Signature::None && method->signature != type.signature)
            Fail(methodPath, target.name + "." + name + " takes " +
                                 ArgumentName(method->signature) + " but the event passes " +
                                 ArgumentName(type.signature));
        bindings.push_back({t.entry.index, t.component, method->call, name});
    }
    // The listeners written replace any set before, as an override replaces a template's.
    return [listen = type.listen, clear = type.clear, bindings](void* f, const Links& links) {
        // This runs for an empty list as well, so [] removes the listeners a template gave.
        clear(f);
        for (const Binding& b : bindings) {
            Ref<Component> target = links[b.object]->components()[b.component].get();
            // The listener copies call and name, since it can outlive the setter that owns the
            // bindings. It holds the component through a Ref and tests it at each call, so an
            // event raised after the component is gone does nothing.
            listen(f, [target, call = b.call, name = b.method](const Argument& a) {
                if (Component* c = target.get())
                    c->engine().Contain({c, nullptr, name}, [&] { call(*c, a); });
            });
        }
    };
}

} // namespace engine::content
