#pragma once
// What the content loader needs to know about the C++ type of a registered field, without
// knowing the type: its kind, and for the kinds that depend on a class a few plain functions
// that do the typed work. One FieldType exists per C++ field type (FieldTypeOf<M>()).
#include "engine/Asset.h"
#include "engine/CachedCast.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Enum,
    Object,    // Ref<GameObject>
    Component, // Ref<SomeComponent>
    Asset,     // AssetRef<SomeAsset>
    Template,  // TemplateRef
    Record,    // a registered plain struct, held by value
    List,      // std::vector of any of these
    Event,     // Event<> or Event<float|int|bool>, wired to component methods
};

// The argument an event passes and a bindable method takes.
enum class Signature { None, Float, Int, Bool };
// The value passed along; its index is the Signature.
using Argument = std::variant<std::monostate, float, int, bool>;

struct FieldType {
    explicit FieldType(FieldKind k, std::type_index t = typeid(void)) : kind(k), target(t) {}

    FieldKind kind;
    // Enum, Component, Asset, Record: the enum or class named by the field.
    std::type_index target;
    // List: the element type; resize and at work on the std::vector.
    const FieldType* element = nullptr;
    void (*resize)(void* list, std::size_t size) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
    void (*setEnum)(void* field, long long value) = nullptr;
    // Component: sets the handle (nullptr clears it).
    void (*setComponent)(void* field, engine::Component* component) = nullptr;
    // Asset: whether an asset is of the field's class, and setting the field to it.
    bool (*acceptsAsset)(const engine::Asset& asset) = nullptr;
    void (*setAsset)(void* field, const std::shared_ptr<const engine::Asset>& asset) = nullptr;
    // Event: what it passes, adding a listener, and taking them all away.
    Signature signature = Signature::None;
    void (*listen)(void* field, std::function<void(const Argument&)> listener) = nullptr;
    void (*clear)(void* field) = nullptr;
};

namespace detail {

template <class A> constexpr Signature SignatureOf() {
    if constexpr (std::is_same_v<A, float>)
        return Signature::Float;
    else if constexpr (std::is_same_v<A, int>)
        return Signature::Int;
    else {
        static_assert(std::is_same_v<A, bool>, "events pass nothing, a float, an int or a bool");
        return Signature::Bool;
    }
}

// Everything else: registered enums and records.
template <class M> struct FieldTraits {
    static FieldType Make() {
        static_assert(!std::is_arithmetic_v<M>,
                      "unsupported number type: fields are bool, int, float or double");
        if constexpr (std::is_enum_v<M>) {
            FieldType t(FieldKind::Enum, typeid(M));
            t.setEnum = [](void* f, long long v) { *static_cast<M*>(f) = static_cast<M>(v); };
            return t;
        } else {
            static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                          "unsupported field type");
            return FieldType(FieldKind::Record, typeid(M));
        }
    }
};

template <FieldKind K> struct Plain {
    static FieldType Make() { return FieldType(K); }
};
template <> struct FieldTraits<bool> : Plain<FieldKind::Bool> {};
template <> struct FieldTraits<int> : Plain<FieldKind::Int> {};
template <> struct FieldTraits<float> : Plain<FieldKind::Float> {};
template <> struct FieldTraits<double> : Plain<FieldKind::Double> {};
template <> struct FieldTraits<std::string> : Plain<FieldKind::String> {};
template <> struct FieldTraits<Vec2> : Plain<FieldKind::Vec2> {};
template <> struct FieldTraits<Vec3> : Plain<FieldKind::Vec3> {};
template <> struct FieldTraits<Vec4> : Plain<FieldKind::Vec4> {};
template <> struct FieldTraits<Quat> : Plain<FieldKind::Quat> {};
template <> struct FieldTraits<TemplateRef> : Plain<FieldKind::Template> {};

template <class T> struct FieldTraits<Ref<T>> {
    static FieldType Make() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return FieldType(FieldKind::Object);
        } else {
            static_assert(std::is_base_of_v<engine::Component, T>,
                          "a Ref field points at a GameObject or a component");
            FieldType t(FieldKind::Component, typeid(T));
            t.setComponent = [](void* f, engine::Component* c) {
                *static_cast<Ref<T>*>(f) = Ref<T>(CachedCast<T>(c));
            };
            return t;
        }
    }
};

template <class T> struct FieldTraits<std::shared_ptr<const T>> {
    static FieldType Make() {
        static_assert(std::is_base_of_v<engine::Asset, T>,
                      "an AssetRef field points at a class derived from engine::Asset");
        FieldType t(FieldKind::Asset, typeid(T));
        // Not CachedCast, whose table is not for threads: start-up checks content on one.
        t.acceptsAsset = [](const engine::Asset& a) {
            return dynamic_cast<const T*>(&a) != nullptr;
        };
        t.setAsset = [](void* f, const std::shared_ptr<const engine::Asset>& a) {
            *static_cast<AssetRef<T>*>(f) = std::dynamic_pointer_cast<const T>(a);
        };
        return t;
    }
};

template <class E> const FieldType& FieldTypeOf();

template <class E> struct FieldTraits<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "lists of bool are not supported");
    static FieldType Make() {
        FieldType t(FieldKind::List);
        t.element = &FieldTypeOf<E>();
        t.resize = [](void* l, std::size_t n) { static_cast<std::vector<E>*>(l)->resize(n); };
        t.at = [](void* l, std::size_t i) -> void* {
            return &(*static_cast<std::vector<E>*>(l))[i];
        };
        return t;
    }
};

template <class... A> struct FieldTraits<Event<A...>> {
    static_assert(sizeof...(A) <= 1, "events pass at most one argument");
    static FieldType Make() {
        FieldType t(FieldKind::Event);
        if constexpr (sizeof...(A) == 1)
            t.signature = SignatureOf<A...>();
        t.listen = [](void* f, std::function<void(const Argument&)> listener) {
            static_cast<Event<A...>*>(f)->AddListener(
                [listener = std::move(listener)](A... a) { listener(Argument{a...}); });
        };
        t.clear = [](void* f) { static_cast<Event<A...>*>(f)->RemoveAllListeners(); };
        return t;
    }
};

template <class M> const FieldType& FieldTypeOf() {
    static const FieldType type = FieldTraits<M>::Make();
    return type;
}

} // namespace detail

using detail::FieldTypeOf;

} // namespace engine
