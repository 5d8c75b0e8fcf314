#include "engine/content/Compiler.h"

#include "engine/content/Messages.h"

#include <algorithm>

namespace engine::content {

using json = nlohmann::json;

std::shared_ptr<const ObjectsSpec>
Compiler::Objects(const std::vector<std::pair<const json*, FieldPath>>& roots) {
    auto plan = std::make_shared<ObjectsSpec>();
    for (const auto& [j, path] : roots)
        plan->roots.push_back(Scan(*j, path));
    for (std::size_t i = 0; i < roots.size(); ++i)
        Wire(*roots[i].first, plan->roots[i], roots[i].second);
    plan->objectCount = count_;
    return plan;
}

// First pass: the objects, their ids and component types, and the plain values.
ObjectSpec Compiler::Scan(const json& j, const FieldPath& path, int depth) {
    if (!j.is_object())
        Fail(path, "expected an object, not " + Shown(j));
    if (depth >= kMostNesting)
        Fail(path, "objects are nested more than " + std::to_string(kMostNesting) + " deep");
    ObjectSpec s;
    s.index = count_++;
    std::optional<std::string> id;
    if (auto it = j.find("id"); it != j.end()) {
        const FieldPath idPath(path, "id");
        id = ReadString(*it, idPath);
        if (id->empty())
            Fail(idPath, "an id cannot be empty");
        if (auto other = ids_.find(*id); other != ids_.end())
            Fail(idPath, "id '" + *id + "' is taken (by " + other->second.path + ")");
    }
    if (j.contains("template")) {
        CheckKeys(j, path, {"template", "id", "name", "active", "position", "rotation", "scale"},
                  "a template copy");
        const Document& d = Refer(j["template"], FieldPath(path, "template"), Kind::Template);
        s.instance = d.templ;
        s.types = d.objects->roots.front().types;
    } else {
        CheckKeys(j, path,
                  {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                   "components", "children"},
                  "a scene object");
        if (auto it = j.find("tag"); it != j.end())
            s.tag = ReadString(*it, FieldPath(path, "tag"));
        if (auto it = j.find("layer"); it != j.end()) {
            s.layer = ReadInt(*it, FieldPath(path, "layer"));
            if (s.layer < 0 || s.layer > 31)
                Fail(FieldPath(path, "layer"), "a layer is 0 to 31, not " + Shown(*it));
        }
        s.name = id.value_or("");
    }
    if (auto it = j.find("name"); it != j.end())
        s.name = ReadString(*it, FieldPath(path, "name"));
    if (auto it = j.find("active"); it != j.end())
        s.active = ReadBool(*it, FieldPath(path, "active"));
    if (auto it = j.find("position"); it != j.end())
        s.position = ReadVector<3>(*it, FieldPath(path, "position"));
    if (auto it = j.find("rotation"); it != j.end())
        s.rotation = ReadRotation(*it, FieldPath(path, "rotation"));
    if (auto it = j.find("scale"); it != j.end())
        s.scale = ReadVector<3>(*it, FieldPath(path, "scale"));

    if (auto it = j.find("components"); it != j.end()) {
        const FieldPath listPath(path, "components");
        if (!it->is_array())
            Fail(listPath, "expected a list of components, not " + Shown(*it));
        for (std::size_t k = 0; k < it->size(); ++k) {
            const json& c = (*it)[k];
            const FieldPath cPath(listPath, k);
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
            s.types.push_back(type);
            s.components.push_back(std::move(plan));
        }
    }
    if (id)
        ids_.emplace(*id, Entry{s.index, s.types, path.str()});
    if (auto it = j.find("children"); it != j.end()) {
        const FieldPath listPath(path, "children");
        if (!it->is_array())
            Fail(listPath, "expected a list of objects, not " + Shown(*it));
        for (std::size_t i = 0; i < it->size(); ++i)
            s.children.push_back(Scan((*it)[i], FieldPath(listPath, i), depth + 1));
    }
    return s;
}

// Second pass, once every id is known: the component fields.
void Compiler::Wire(const json& j, ObjectSpec& s, const FieldPath& path) {
    const FieldPath componentsPath(path, "components");
    const FieldPath childrenPath(path, "children");
    for (std::size_t k = 0; k < s.components.size(); ++k) {
        ComponentSpec& c = s.components[k];
        c.fields =
            Fields(*c.type, j["components"][k], FieldPath(componentsPath, k), {"type", "enabled"});
    }
    for (std::size_t i = 0; i < s.children.size(); ++i)
        Wire(j["children"][i], s.children[i], FieldPath(childrenPath, i));
}

Setter Compiler::Fields(const TypeInfo& type, const json& object, const FieldPath& path,
                        std::initializer_list<std::string_view> reserved) {
    if (!object.is_object())
        Fail(path, "expected the fields of " + type.name + " {...}, not " + Shown(object));
    std::vector<std::pair<Address, Setter>> parts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end())
            continue;
        const FieldPath fieldPath(path, it.key());
        std::optional<FieldInfo> field = registry_.FindField(type, it.key());
        if (!field)
            Fail(fieldPath, "unknown field of " + type.name);
        parts.emplace_back(std::move(field->address), FieldValue(*field, it.value(), fieldPath));
    }
    return [parts = std::move(parts)](void* self, const Links& links) {
        for (const auto& [address, set] : parts)
            set(address(self), links);
    };
}

} // namespace engine::content
