/*
 * Turns the JSON objects of a document into specs, and component fields into setters run later on
 * the finished components. Scan walks the tree first, numbering objects through count_ and filling
 * ids_; Wire then walks the same JSON again and attaches the setters. The second walk matches
 * specs to JSON by position alone, so both must visit the same lists and keys in the same order
 * and skip the same keys. A template copy is kept as a link to the template's own plan plus a list
 * of overrides. Bad input leaves through Fail, which throws.
 */
#include "engine/content/Compiler.h"

#include "engine/content/Messages.h"

#include <algorithm>

namespace engine::content {

using json = nlohmann::json;

// Every root is scanned before the first is wired, so a field in the first root can refer to an id
// in the last. Good for one call per Compiler: count_ is not reset and ids_ is moved out at the
// end.
std::shared_ptr<const ObjectsSpec>
Compiler::Objects(const std::vector<std::pair<const json*, FieldPath>>& roots) {
    auto plan = std::make_shared<ObjectsSpec>();
    for (const auto& [j, path] : roots)
        plan->roots.push_back(Scan(*j, path));
    for (std::size_t i = 0; i < roots.size(); ++i)
        Wire(*roots[i].first, plan->roots[i], roots[i].second);
    plan->objectCount = count_;
    plan->ids = std::move(ids_); // the document is read; its ids go with its objects
    return plan;
}

// First pass: the objects, their ids and component types, and the plain values.
ObjectSpec Compiler::Scan(const json& j, const FieldPath& path, int depth) {
    if (!j.is_object())
        Fail(path, "expected an object, not " + Shown(j));
    // A root has depth 0, so depths 0 to 99 pass and the 101st level is refused, before the
    // recursion goes deeper.
    if (depth >= kMostNesting)
        Fail(path, "objects are nested more than " + std::to_string(kMostNesting) + " deep");
    ObjectSpec s;
    // Numbered before its children, so a parent precedes its subtree: a root with children A and
    // C, where A holds B, gives root 0, A 1, B 2, C 3.
    s.index = count_++;
    std::optional<std::string> id;
    if (auto it = j.find("id"); it != j.end()) {
        const FieldPath idPath(path, "id");
        id = ReadString(*it, idPath);
        if (id->empty())
            Fail(idPath, "an id cannot be empty");
        if (id->find('/') != std::string::npos)
            Fail(idPath, "an id cannot hold '/', which leads into a template copy in a path");
        if (auto other = ids_.find(*id); other != ids_.end())
            Fail(idPath, "id '" + *id + "' is taken (by " + other->second.path + ")");
    }
    if (j.contains("template")) {
        ScanCopy(j, s, path, id, depth);
        return s;
    }
    CheckKeys(j, path,
              {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
               "components", "children"},
              "a scene object");
    // With these three keys reserved and unknown ones refused above, this call reads plain values
    // only; s.types is still empty after it and is filled by ScanComponents.
    Override plain;
    ScanOverride(j, plain, s.types, path, {"id", "components", "children"}, depth);
    // An object without a name goes by its id, and one with neither gets an empty name.
    s.name = plain.name ? plain.name : id.value_or("");
    s.tag = plain.tag.value_or("");
    s.layer = plain.layer.value_or(0);
    s.active = plain.active;
    s.position = plain.position;
    s.rotation = plain.rotation;
    s.scale = plain.scale;
    if (auto it = j.find("components"); it != j.end())
        ScanComponents(*it, FieldPath(path, "components"), s.components, s.types);
    // Entered after the components, so that the entry holds the full type list, and before the
    // children, so that a descendant repeating this id is the one reported.
    if (id)
        ids_.emplace(*id, Entry{s.index, s.types, path.str(), {}});
    if (auto it = j.find("children"); it != j.end())
        ScanChildren(*it, FieldPath(path, "children"), s.children, depth);
    return s;
}

// Records a copy without expanding it: the template's plan is shared, and the copy only reserves a
// run of indices for its objects. A copy given index 5 of a template with 3 objects holds 5, 6 and
// 7, and count_ moves on to 8. That happens before any override is scanned, so children added by
// overrides are numbered after the whole run.
void Compiler::ScanCopy(const json& j, ObjectSpec& s, const FieldPath& path,
                        const std::optional<std::string>& id, int depth) {
    CheckKeys(j, path,
              {"template", "id", "name", "tag", "layer", "active", "position", "rotation", "scale",
               "components", "children", "overrides"},
              "a template copy");
    const json& templateName = j["template"];
    const Document& d = Refer(templateName, FieldPath(path, "template"), Kind::Template);
    const std::string templ = templateName.get<std::string>();
    const ObjectsSpec& copy = *d.objects;
    const ObjectSpec& root = copy.roots.front();
    const bool several = copy.roots.size() > 1;
    if (several)
        CheckKeys(j, path, {"template", "id", "overrides"},
                  "a copy of a template with several roots");
    s.copyOf = d.objects;
    // The copy's objects follow its root, in their order. Its id is taken before its children
    // take theirs.
    count_ += copy.objectCount - 1;
    // Index -1 marks an id that stands for several objects: Find lets a path pass through it but
    // refuses a path that ends there.
    if (id)
        ids_.emplace(*id, Entry{several ? -1 : s.index, root.types, path.str(), templ});

    // The component types of the objects changed, which what is added to them extends.
    std::map<int, ComponentTypes> types{{0, root.types}};
    // The first override holds the changes written on the copy itself; WireOverride later expects
    // it at position 0, with the entries of "overrides" after it.
    Override& self = s.overrides.emplace_back();
    ScanOverride(j, self, types[0], path, {"template", "id", "overrides"}, depth);
    s.name = self.name ? self.name : root.name;
    // A value the copy leaves out is taken from the template's root, which may itself have taken
    // it from a deeper template, so the spec shows the position that holds after all levels.
    s.position = self.position ? self.position : root.position;
    s.rotation = self.rotation ? self.rotation : root.rotation;
    if (auto it = j.find("overrides"); it != j.end()) {
        const FieldPath listPath(path, "overrides");
        if (!it->is_object())
            Fail(listPath, "expected {\"id/of/an/object\": {...changes}}, not " + Shown(*it));
        for (auto o = it->begin(); o != it->end(); ++o) {
            const FieldPath at = FieldPath::Quoted(listPath, o.key());
            if (o.key() == "." && several)
                Fail(at, "a template with several roots has no one root; name an object by its id");
            const Entry* target = o.key() == "." ? nullptr : &Find(copy.ids, o.key(), templ, at);
            if (!o->is_object())
                Fail(at, "expected the changes to the object {...}, not " + Shown(*o));
            Override& change = s.overrides.emplace_back();
            change.target = target ? target->index : 0;
            // The target's index counts within the template, not this document. An object changed
            // twice, as by the copy itself and by ".", keeps its grown list: if the root had 2
            // components and the copy added one, the next one added through "." is at position 3.
            auto slot = types.try_emplace(change.target, target ? target->types : root.types);
            ScanOverride(*o, change, slot.first->second, at, {}, depth);
        }
    }
    s.types = types[0];
    // Objects inside a copy are named only through the copy's id, so without one there is nothing
    // to enter.
    if (!id)
        return;
    // The entry was made with the template root's types; it now gets those the overrides added
    // too.
    ids_.at(*id).types = s.types;
    const std::string where = copy.ids.empty() ? std::string() : path.str();
    // The template's ids already include the paths into its own copies, so one pass covers every
    // level. With the copy "left" at index 5, an inner "arm/hand" at index 2 becomes
    // "left/arm/hand" at 7.
    for (const auto& [inner, e] : copy.ids) {
        auto changed = types.find(e.index);
        // A copy of several roots inside stays no one object.
        ids_.emplace(*id + "/" + inner,
                     Entry{e.index < 0 ? -1 : s.index + e.index,
                           changed != types.end() ? changed->second : e.types, where, e.copyOf});
    }
}

// Handles each key by name, and takes a key that is none of the object's own as a component type
// whose fields are changed. Added components go to the end of `types`, so positions stored earlier
// stay right.
void Compiler::ScanOverride(const json& j, Override& o, ComponentTypes& types,
                            const FieldPath& path, std::initializer_list<std::string_view> reserved,
                            int depth) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
            continue;
        const FieldPath at(path, key);
        if (key == "name") {
            o.name = ReadString(*it, at);
        } else if (key == "tag") {
            o.tag = ReadString(*it, at);
        } else if (key == "layer") {
            o.layer = ReadInt(*it, at);
            if (*o.layer < 0 || *o.layer > 31)
                Fail(at, "a layer is 0 to 31, not " + Shown(*it));
        } else if (key == "active") {
            o.active = ReadBool(*it, at);
        } else if (key == "position") {
            o.position = ReadVector<3>(*it, at);
        } else if (key == "rotation") {
            o.rotation = ReadRotation(*it, at);
        } else if (key == "scale") {
            o.scale = ReadVector<3>(*it, at);
        } else if (key == "components") {
            ScanComponents(*it, at, o.components, types);
        } else if (key == "children") {
            ScanChildren(*it, at, o.children, depth);
        } else {
            // The fields of one of the object's components, named by its type.
            auto type = registry_.Find(key);
            if (!type || type->role != TypeRole::Component)
                Fail(at, "neither a field of an object nor a component type");
            // The key may name a base type: the first component that is of that type is taken,
            // even when several match. The position and the component's actual type are stored, so
            // fields of the derived type can be set as well.
            auto k = std::find_if(types.begin(), types.end(),
                                  [&](const auto& t) { return registry_.IsA(*t, type->type); });
            if (k == types.end())
                Fail(at, "the object has no " + key);
            o.fields.push_back({std::size_t(k - types.begin()), *k, {}});
        }
    }
}

// Appends to `out` and `types` in step. `types` may already hold the components of a template's
// object, while `out` gets just the new ones, so positions in the two can differ. The setters stay
// unset until WireComponents.
void Compiler::ScanComponents(const json& list, const FieldPath& path,
                              std::vector<ComponentSpec>& out, ComponentTypes& types) const {
    if (!list.is_array())
        Fail(path, "expected a list of components, not " + Shown(list));
    out.reserve(out.size() + list.size());
    types.reserve(types.size() + list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& c = list[k];
        const FieldPath cPath(path, k);
        if (!c.is_object())
            Fail(cPath, "expected a component {\"type\": ...}, not " + Shown(c));
        const FieldPath typePath(cPath, "type");
        const std::string name = ReadString(Required(c, cPath, "type"), typePath);
        auto type = registry_.Find(name);
        if (!type || type->role != TypeRole::Component)
            Fail(typePath, "unknown component type '" + name + "'");
        ComponentSpec plan;
        plan.type = type;
        if (auto e = c.find("enabled"); e != c.end())
            plan.enabled = ReadBool(*e, FieldPath(cPath, "enabled"));
        types.push_back(type);
        out.push_back(std::move(plan));
    }
}

// Depth grows here alone, for children written on an object and for those an override adds.
void Compiler::ScanChildren(const json& list, const FieldPath& path, std::vector<ObjectSpec>& out,
                            int depth) {
    if (!list.is_array())
        Fail(path, "expected a list of objects, not " + Shown(list));
    out.reserve(out.size() + list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(Scan(list[i], FieldPath(path, i), depth + 1));
}

// The full path is itself a key of `ids`, yet each prefix is looked up in turn, so that the error
// names the part that fails and the document it was sought in. "left/arm" looks up "left", then
// "left/arm".
const Compiler::Entry& Compiler::Find(const std::map<std::string, Entry>& ids,
                                      const std::string& key, const std::string& where,
                                      const FieldPath& path) const {
    // Each '/' leads into the template copy named so far.
    std::string in = where;
    for (std::size_t start = 0;;) {
        const std::size_t slash = key.find('/', start);
        // On the last part slash is npos, and substr cuts the huge count to the end of the key. A
        // leading, doubled or trailing '/' gives an empty part.
        const std::string id = key.substr(start, slash - start);
        if (id.empty())
            Fail(path, "'" + key + "' has an empty id in its path");
        auto it = ids.find(key.substr(0, slash));
        if (it == ids.end())
            Fail(path, "no object with id '" + id + "' in " + in);
        if (slash == std::string::npos) {
            if (it->second.index < 0)
                Fail(path,
                     "'" + key + "' copies several objects; name one of them, as '" + key + "/id'");
            return it->second;
        }
        if (it->second.copyOf.empty())
            Fail(path, "'" + key.substr(0, slash) + "' is not a template copy, so '" + key +
                           "' cannot lead into it");
        in = it->second.copyOf;
        start = slash + 1;
    }
}

// Second pass, once every id is known: the component fields.
void Compiler::Wire(const json& j, ObjectSpec& s, const FieldPath& path) {
    if (s.copyOf) {
        WireOverride(j, s.overrides[0], path, {"template", "id", "overrides"});
        if (auto it = j.find("overrides"); it != j.end()) {
            const FieldPath listPath(path, "overrides");
            // Starts at 1, past the copy's own override; the keys come in the order ScanCopy met
            // them.
            std::size_t i = 1;
            for (auto o = it->begin(); o != it->end(); ++o)
                WireOverride(*o, s.overrides[i++], FieldPath::Quoted(listPath, o.key()), {});
        }
        return;
    }
    if (auto it = j.find("components"); it != j.end())
        WireComponents(*it, s.components, FieldPath(path, "components"));
    if (auto it = j.find("children"); it != j.end())
        WireChildren(*it, s.children, FieldPath(path, "children"));
}

void Compiler::WireOverride(const json& j, Override& o, const FieldPath& path,
                            std::initializer_list<std::string_view> reserved) {
    // The plain keys ScanOverride has already read. A key added there must be added here too, or
    // it is taken for a component type and shifts the index into o.fields.
    static constexpr std::string_view kObjectKeys[] = {"name",     "tag",      "layer", "active",
                                                       "position", "rotation", "scale"};
    std::size_t field = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end() ||
            std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys))
            continue;
        const FieldPath at(path, key);
        if (key == "components") {
            WireComponents(*it, o.components, at);
        } else if (key == "children") {
            WireChildren(*it, o.children, at);
        } else {
            // The nth component key here is the nth entry ScanOverride pushed, since both skip the
            // same keys.
            FieldOverride& f = o.fields[field++];
            f.fields = Fields(*f.type, *it, at, {});
        }
    }
}

void Compiler::WireComponents(const json& list, std::vector<ComponentSpec>& specs,
                              const FieldPath& path) {
    // `specs` holds exactly the components of this list, so k is the same element in both.
    for (std::size_t k = 0; k < specs.size(); ++k)
        specs[k].fields = Fields(*specs[k].type, list[k], FieldPath(path, k), {"type", "enabled"});
}

void Compiler::WireChildren(const json& list, std::vector<ObjectSpec>& specs,
                            const FieldPath& path) {
    for (std::size_t i = 0; i < specs.size(); ++i)
        Wire(list[i], specs[i], FieldPath(path, i));
}

// Checks and reads every value now, but writes none: the result is one setter that finds each
// field's address in the object it is given. An object with no fields gives a setter that does
// nothing.
Setter Compiler::Fields(const TypeInfo& type, const json& object, const FieldPath& path,
                        std::initializer_list<std::string_view> reserved) {
    if (!object.is_object())
        Fail(path, "expected the fields of " + type.name + " {...}, not " + Shown(object));
    std::vector<std::pair<Address, Setter>> parts;
    parts.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end())
            continue;
        const FieldPath fieldPath(path, it.key());
        std::optional<FieldInfo> field = registry_.FindField(type, it.key());
        if (!field)
            Fail(fieldPath, "unknown field of " + type.name);
        // std::move is only a cast here; the address leaves `field` when the pair is built, after
        // FieldValue has returned.
        parts.emplace_back(std::move(field->address), FieldValue(*field, it.value(), fieldPath));
    }
    return [parts = std::move(parts)](void* self, const Links& links) {
        for (const auto& [address, set] : parts)
            set(address(self), links);
    };
}

} // namespace engine::content
