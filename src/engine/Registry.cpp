/*
 * Stores type and enum descriptions under both name and C++ type, and answers lookups over them.
 * Declarations pass the name checks before anything is stored, and a clash throws
 * std::logic_error. Lookups of fields, methods and ancestry start at the given type and follow its
 * declared base through the type map. Bases are resolved at lookup time, so a base may be
 * registered after the types derived from it.
 */
#include "engine/Registry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace engine {

namespace {
// Document kinds that the loader itself understands.
constexpr std::string_view kReservedNames[] = {"Template", "Scene", "SceneList"};
} // namespace

// Looks only at the type's own fields, so a name that a base also uses passes, and FindField then
// returns the derived type's field.
void CheckFieldName(const TypeInfo& type, const std::string& name) {
    const bool reserved = type.role == TypeRole::Component ? name == "type" || name == "enabled"
                          : type.role == TypeRole::Asset   ? name == "kind" || name == "name"
                                                           : false;
    if (reserved)
        throw std::logic_error(type.name + ": the loader reads \"" + name + "\" itself");
    for (const FieldInfo& f : type.fields)
        if (f.name == name)
            throw std::logic_error(type.name + ": field '" + name + "' is declared twice");
}

void Registry::ClaimName(const std::string& name) {
    if (name.empty())
        throw std::logic_error("a registered type needs a name");
    for (std::string_view reserved : kReservedNames)
        if (name == reserved)
            throw std::logic_error("'" + name + "' is a document kind, not a type name");
    // Types and enums share one set of names, though they live in separate maps.
    if (byName_.count(name) || enumNames_.count(name))
        throw std::logic_error("type name '" + name + "' is registered twice");
}

TypeInfo& Registry::Add(std::string name, TypeRole role, std::type_index type) {
    ClaimName(name);
    if (byType_.count(type))
        throw std::logic_error("type '" + byType_.at(type)->name + "' is registered again as '" +
                               name + "'");
    auto info = std::make_shared<TypeInfo>(name, role, type);
    // The TypeInfo above took a copy of the name, since this line moves it away. Both maps share
    // one TypeInfo, so fields added later through the returned reference show up in either lookup.
    byName_.emplace(std::move(name), info);
    byType_.emplace(type, info);
    return *info;
}

void Registry::AddEnum(std::type_index type, EnumInfo info) {
    ClaimName(info.name);
    if (enums_.count(type))
        throw std::logic_error("enum '" + enums_.at(type).name + "' is registered again");
    // Must come before the next line, which moves info and its name away.
    enumNames_.emplace(info.name, type);
    enums_.emplace(type, std::move(info));
}

std::shared_ptr<const TypeInfo> Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<const TypeInfo> Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::optional<FieldInfo> Registry::FindField(const TypeInfo& type, std::string_view name) const {
    for (const FieldInfo& f : type.fields)
        if (f.name == name)
            return f;
    auto base = type.base ? Find(*type.base) : nullptr;
    if (!base)
        return std::nullopt;
    std::optional<FieldInfo> inherited = FindField(*base, name);
    // The base's address expects a pointer to the base, so the object is cast up first. With C
    // deriving from B and B from A, a field of A found from C casts C to B, then B to A, then
    // reaches the member. The result is a copy, which leaves the base's own entry unwrapped.
    if (inherited)
        inherited->address = [up = type.toBase, inner = std::move(inherited->address)](void* o) {
            return inner(up(o));
        };
    return inherited;
}

const MethodInfo* Registry::FindMethod(const TypeInfo& type, std::string_view name) const {
    for (const MethodInfo& m : type.methods)
        if (m.name == name)
            return &m;
    auto base = type.base ? Find(*type.base) : nullptr;
    return base ? FindMethod(*base, name) : nullptr;
}

bool Registry::IsA(const TypeInfo& type, std::type_index ancestor) const {
    // Components count as engine::Component even when they declare no base.
    if (type.role == TypeRole::Component && ancestor == typeid(engine::Component))
        return true;
    for (const TypeInfo* t = &type; t;) {
        // Comparing the declared base too lets an unregistered base match, though the walk cannot
        // go past it.
        if (t->type == ancestor || t->base == ancestor)
            return true;
        auto base = t->base ? byType_.find(*t->base) : byType_.end();
        t = base == byType_.end() ? nullptr : base->second.get();
    }
    return false;
}

std::string Registry::NameOf(std::type_index type) const {
    if (auto info = Find(type))
        return info->name;
    if (auto it = enums_.find(type); it != enums_.end())
        return it->second.name;
    int status = 0;
    // The demangled text is allocated with malloc, hence the free; on failure the raw name is
    // used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

} // namespace engine
