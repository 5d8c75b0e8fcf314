#pragma once
// The data registry: each component, data asset and plain record type declares once its
// name, its fields and (components) its bindable methods; the content loader reads documents
// through it. Types register in explicit lists, one per layer (RegisterEngineTypes here, the
// game's own in its layer), since self-registering statics in static libraries get dropped.
//
// Each type does so in its own file, in a function its layer's list calls:
//   void RegisterHover(engine::Registry& r) {
//       r.Component<Hover>("Hover").Field("upperLimit", &Hover::upperLimit);
//   }
// Fields are optional in documents; a component's "type" and "enabled" keys are the loader's.
#include "engine/Component.h"
#include "engine/FieldType.h"
#include "engine/Model.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// From a pointer to an object of the declaring type to a pointer to one of its parts.
using Address = std::function<void*(void*)>;

// The whole numbers a field may hold, both ends included.
struct Bounds {
    int min;
    int max;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    Address address;
    std::optional<Bounds> bounds; // a whole-number field: what it may hold
    bool sceneIndex = false;      // a whole-number field: a build index the scene list holds
    bool picture = false;         // a string field: a picture's name, NAME.png under the root
    bool positive = false;        // a vector field: every coordinate above 0
    bool model = false;           // a model field: a model file under the root, read whole
};

struct MethodInfo {
    std::string name;
    Signature signature;
    std::function<void(engine::Component&, const Argument&)> call;
};

enum class TypeRole { Component, Asset, Record };

// What breaks a rule over a whole loaded asset: the field (a path such as items[2]) and why.
struct AssetProblem {
    std::string field;
    std::string problem;
};

struct TypeInfo;
// Refuses a field name that is taken, or that the loader reads itself.
void CheckFieldName(const TypeInfo& type, const std::string& name);

struct TypeInfo {
    TypeInfo(std::string n, TypeRole r, std::type_index t) : name(std::move(n)), role(r), type(t) {}

    std::string name; // the "type" of a component or the "kind" of an asset document
    TypeRole role;
    std::type_index type;
    std::vector<FieldInfo> fields; // its own; those of a registered base are found through it
    std::vector<MethodInfo> methods;
    // The declared base class, registered or not, and the cast to it.
    std::optional<std::type_index> base;
    Address toBase;
    // Component: a new one, whether it overrides OnUpdate, and the cast to the declaring type.
    std::function<std::unique_ptr<engine::Component>()> makeComponent;
    bool wantsUpdate = false;
    std::function<void*(engine::Component&)> componentSelf;
    // Asset (unset for an abstract one): a new one, and the cast to the declaring type.
    std::function<std::shared_ptr<engine::Asset>()> makeAsset;
    std::function<void*(engine::Asset&)> assetSelf;
    // Asset: a rule over its fields together, run on each document of this kind once read.
    std::function<std::optional<AssetProblem>(const void* self)> check;
    // Asset: each document comes with its sound clip, the same path ending in .wav.
    bool soundBeside = false;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

// Declares the fields, base and methods of one registered type T.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field read from the document key `name`; C may be T or a base of T.
    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        CheckFieldName(info_, name);
        FieldInfo field;
        field.name = std::move(name);
        field.type = &FieldTypeOf<M>();
        field.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A whole-number field that must lie within `bounds`: a size or a count, say, that would
    // exhaust memory or time beyond them.
    template <class C> TypeBuilder& Field(std::string name, int C::*member, Bounds bounds) {
        Field(std::move(name), member);
        info_.fields.back().bounds = bounds;
        return *this;
    }

    // A whole-number field holding the build index of a scene, which the scene list must hold.
    template <class C> TypeBuilder& SceneIndexField(std::string name, int C::*member) {
        Field(std::move(name), member);
        info_.fields.back().sceneIndex = true;
        return *this;
    }

    // A string field naming a picture of the content (its path under the root without
    // ".png"), which must be there; empty names none.
    template <class C> TypeBuilder& PictureField(std::string name, std::string C::*member) {
        Field(std::move(name), member);
        info_.fields.back().picture = true;
        return *this;
    }

    // A field naming a model file of the content (models/NAME.obj), which is read at load and
    // shared by every field that names it; empty names none.
    template <class C> TypeBuilder& ModelField(std::string name, AssetRef<Model> C::*member) {
        Field(std::move(name), member);
        info_.fields.back().model = true;
        return *this;
    }

    // Each document of this asset kind has its sound clip beside it, which must be there.
    TypeBuilder& SoundBeside() {
        static_assert(std::is_base_of_v<engine::Asset, T>, "sound clips belong to data assets");
        info_.soundBeside = true;
        return *this;
    }

    // A vector field whose every coordinate must be above 0: a size that is divided by, say.
    template <class C> TypeBuilder& PositiveField(std::string name, Vec2 C::*member) {
        Field(std::move(name), member);
        info_.fields.back().positive = true;
        return *this;
    }

    // The class T derives from: a registered base lends its fields and methods, and a
    // reference to a B accepts a T.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_.base = typeid(B);
        info_.toBase = [](void* o) -> void* { return static_cast<B*>(static_cast<T*>(o)); };
        return *this;
    }

    // A rule that a document of this asset kind must keep beyond the shape of each field
    // (say, unique ids across a list); `rule` returns what breaks it, or nothing.
    TypeBuilder& Check(std::optional<AssetProblem> (*rule)(const T&)) {
        static_assert(std::is_base_of_v<engine::Asset, T>, "checks are for data assets");
        info_.check = [rule](const void* o) { return rule(*static_cast<const T*>(o)); };
        return *this;
    }

    // A method that button clicks, slider changes and other events can call.
    template <class C> TypeBuilder& Method(std::string name, void (C::*method)()) {
        return AddMethod<C>(std::move(name), Signature::None,
                            [method](C& c, const Argument&) { (c.*method)(); });
    }
    template <class C> TypeBuilder& Method(std::string name, void (C::*method)(float)) {
        return AddMethod<C>(std::move(name), Signature::Float,
                            [method](C& c, const Argument& a) { (c.*method)(std::get<float>(a)); });
    }
    template <class C> TypeBuilder& Method(std::string name, void (C::*method)(int)) {
        return AddMethod<C>(std::move(name), Signature::Int,
                            [method](C& c, const Argument& a) { (c.*method)(std::get<int>(a)); });
    }
    template <class C> TypeBuilder& Method(std::string name, void (C::*method)(bool)) {
        return AddMethod<C>(std::move(name), Signature::Bool,
                            [method](C& c, const Argument& a) { (c.*method)(std::get<bool>(a)); });
    }

  private:
    template <class C, class F> TypeBuilder& AddMethod(std::string name, Signature s, F call) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<C, T>,
                      "bindable methods belong to components");
        info_.methods.push_back(
            {std::move(name), s,
             [call](engine::Component& c, const Argument& a) { call(static_cast<C&>(c), a); }});
        return *this;
    }

    TypeInfo& info_;
};

class Registry {
  public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // A component type, named by the "type" of its entry in an object's "components".
    template <class T> TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, T> &&
                      std::is_default_constructible_v<T>);
        TypeInfo& info = Add(std::move(name), TypeRole::Component, typeid(T));
        info.makeComponent = [] { return std::make_unique<T>(); };
        info.wantsUpdate = engine::kOverridesUpdate<T>;
        info.componentSelf = [](engine::Component& c) -> void* { return static_cast<T*>(&c); };
        return TypeBuilder<T>(info);
    }

    // A data asset type, named by the "kind" of its documents. An abstract one only lends
    // its fields to the types derived from it.
    template <class T> TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<engine::Asset, T>);
        TypeInfo& info = Add(std::move(name), TypeRole::Asset, typeid(T));
        if constexpr (!std::is_abstract_v<T>)
            info.makeAsset = [] { return std::make_shared<T>(); };
        info.assetSelf = [](engine::Asset& a) -> void* { return static_cast<T*>(&a); };
        return TypeBuilder<T>(info);
    }

    // A plain struct held by value in fields and lists.
    template <class T> TypeBuilder<T> Record(std::string name) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>);
        return TypeBuilder<T>(Add(std::move(name), TypeRole::Record, typeid(T)));
    }

    // An enum, authored by value name or by number.
    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{std::move(name), {}};
        for (const auto& [n, v] : values)
            info.values.emplace_back(n, static_cast<long long>(v));
        AddEnum(typeid(E), std::move(info));
    }

    // A build index that the game loads by itself (the boot scene, say), so the scene list
    // must hold it; `role` says what that scene is, for messages.
    void RequireScene(int index, std::string role) { requiredScenes_[index] = std::move(role); }
    const std::map<int, std::string>& RequiredScenes() const { return requiredScenes_; }

    std::shared_ptr<const TypeInfo> Find(std::string_view name) const;
    std::shared_ptr<const TypeInfo> Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // A field of `type` or of a registered base, addressed from a pointer to `type`.
    std::optional<FieldInfo> FindField(const TypeInfo& type, std::string_view name) const;
    // A method of `type` or of a registered base.
    const MethodInfo* FindMethod(const TypeInfo& type, std::string_view name) const;
    // Whether `type` is `ancestor`, or derives from it through declared bases.
    bool IsA(const TypeInfo& type, std::type_index ancestor) const;
    // The registered name of a type, else its C++ name.
    std::string NameOf(std::type_index type) const;

  private:
    TypeInfo& Add(std::string name, TypeRole role, std::type_index type);
    void AddEnum(std::type_index type, EnumInfo info);
    void ClaimName(const std::string& name);

    std::map<std::string, std::shared_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, std::shared_ptr<TypeInfo>> byType_;
    std::map<std::type_index, EnumInfo> enums_;
    std::map<std::string, std::type_index, std::less<>> enumNames_;
    std::map<int, std::string> requiredScenes_;
};

// Registers the engine's own component and asset types.
void RegisterEngineTypes(Registry& registry);

} // namespace engine
