#include "engine/Content.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace engine {

using json = nlohmann::json;
namespace fs = std::filesystem;

ContentError::ContentError(const std::string& file, const std::string& field,
                           const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem) {}

namespace {

// A document is read once into specs: every value checked, every reference resolved to an
// object's index in the document. Building a copy then only runs the setters.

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

struct Made {
    const ComponentSpec* plan;
    Component* component;
};

GameObject* MakeObject(const ObjectSpec& s, Engine& engine, GameObject* parent, Links& links,
                       std::vector<Made>& made) {
    GameObject* o = nullptr;
    if (s.instance) {
        o = s.instance->Instantiate(engine, s.position.value_or(s.instance->position),
                                    s.rotation.value_or(s.instance->rotation));
        if (parent)
            o->transform().SetParent(parent, false);
        if (s.name)
            o->name = *s.name;
    } else {
        o = engine.CreateObject(s.name.value_or(""), parent);
        o->tag = s.tag;
        o->layer = s.layer;
        o->transform().localPosition = s.position.value_or(Vec3(0));
        o->transform().localRotation = s.rotation.value_or(Identity());
        for (const ComponentSpec& c : s.components) {
            auto component = c.type->makeComponent();
            component->enabled = c.enabled;
            made.push_back({&c, o->AddComponent(std::move(component), c.type->wantsUpdate)});
        }
        for (const ObjectSpec& child : s.children)
            MakeObject(child, engine, o, links, made);
    }
    if (s.scale)
        o->transform().localScale = *s.scale;
    if (s.active)
        o->SetActive(*s.active);
    links[s.index] = o;
    return o;
}

// The objects of a scene or template document.
struct ObjectsSpec {
    std::vector<ObjectSpec> roots;
    int objectCount = 0;

    // Makes every object and component first, then sets the fields, so that references
    // between them resolve; the caller holds the engine in a Build batch.
    std::vector<GameObject*> Build(Engine& engine) const {
        Links links(objectCount, nullptr);
        std::vector<Made> made;
        std::vector<GameObject*> out;
        for (const ObjectSpec& root : roots)
            out.push_back(MakeObject(root, engine, nullptr, links, made));
        for (const Made& m : made)
            m.plan->fields(m.plan->type->componentSelf(*m.component), links);
        return out;
    }
};

// Run by the engine inside the LoadGuard of the scene load.
SceneBuilder BuilderFor(std::shared_ptr<const ObjectsSpec> plan) {
    return [plan](Engine& engine) { plan->Build(engine); };
}

enum class Kind { Asset, Template, Scene, SceneList };

// A scene's build index written in a document, which the scene list must hold.
struct SceneIndexUse {
    std::string file;
    std::string field;
    int index;
};

struct Document {
    explicit Document(Kind k) : kind(k) {}
    Kind kind;
    std::shared_ptr<const Asset> asset;
    TemplateRef templ;
    std::shared_ptr<const ObjectsSpec> objects; // of a template or a scene
    struct SceneEntry {
        int index;
        std::string name;
        std::shared_ptr<const ObjectsSpec> objects;
    };
    std::vector<SceneEntry> scenes;
    std::vector<SceneIndexUse> sceneIndexUses;
    std::vector<MediaUse> mediaUses;
};

// Where a reference to another document was written.
struct Origin {
    const std::string& file;
    const std::string& field;
};

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

constexpr std::size_t kShownLength = 40;

// A string as JSON, of no more than its first kShownLength bytes (cut between characters).
std::string ShortString(const std::string& s) {
    std::size_t end = std::min(s.size(), kShownLength);
    while (end < s.size() && end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return json(s.substr(0, end)).dump();
}

// Appends the start of `v` as JSON, until `out` is longer than kShownLength. Each level of
// nesting adds a character, so the recursion stops within kShownLength levels however deep
// the value goes, and a huge value is not written out whole.
void AppendShort(const json& v, std::string& out) {
    if (out.size() > kShownLength)
        return;
    if (v.is_string()) {
        out += ShortString(v.get_ref<const std::string&>());
    } else if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        for (auto it = v.begin(); it != v.end() && out.size() <= kShownLength; ++it) {
            if (it != v.begin())
                out += ',';
            if (v.is_object())
                out += ShortString(it.key()) + ':';
            AppendShort(*it, out);
        }
        out += v.is_array() ? ']' : '}';
    } else {
        out += v.dump();
    }
}

// A value as the author wrote it, cut short.
std::string Shown(const json& v) {
    std::string s;
    AppendShort(v, s);
    return s.size() > kShownLength ? s.substr(0, kShownLength - 3) + "..." : s;
}

// "a Palette", "an AudioClip".
std::string WithArticle(const std::string& name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOUaeiou").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

const char* ArgumentName(Signature s) {
    switch (s) {
    case Signature::None:
        return "nothing";
    case Signature::Float:
        return "a float";
    case Signature::Int:
        return "an int";
    case Signature::Bool:
        return "a bool";
    }
    return "";
}

template <class V> Setter Assign(V value) {
    return [value](void* field, const Links&) { *static_cast<V*>(field) = value; };
}

class Loader {
  public:
    Loader(const Registry& registry, fs::path root) : registry_(registry), root_(std::move(root)) {}

    // The document at `path`, read once; `from` is where it was referred to, if anywhere.
    const Document& Load(const std::string& path, const Origin* from,
                         std::optional<Kind> expected = std::nullopt);
    std::vector<std::string> CheckAll(const std::string& sceneList);
    // What is wrong between the scene list and the scene indices of every document read so
    // far; when nothing is, documents read later are held to the same list.
    std::vector<ContentError> CheckScenes(const std::string& sceneList);
    std::string Display(const std::string& path) const { return (root_ / path).string(); }
    std::string Describe(const Document& d) const;
    std::string Describe(const Asset& asset) const;
    const Registry& registry() const { return registry_; }
    // The media file that `name` stands for, checked at first sight (once per file): the
    // problem, or nothing.
    std::optional<std::string> CheckMedia(MediaUse& use);
    std::vector<MediaUse> MediaUses() const;

  private:
    Document Compile(const std::string& key, const json& doc);
    std::optional<ContentError> MissingScene(const SceneIndexUse& use,
                                             const std::vector<int>& indices,
                                             const std::string& sceneList) const;

    const Registry& registry_;
    fs::path root_;
    std::map<std::string, Document> cache_;
    std::vector<std::string> loading_; // the documents being read, outermost first
    // The build indices of the checked scene list, once CheckScenes found it sound.
    std::optional<std::vector<int>> sceneIndices_;
    std::string sceneList_;
    std::map<std::string, std::optional<std::string>> mediaSeen_;
};

// Reads the values of one document.
class Compiler {
  public:
    Compiler(Loader& loader, std::string file, bool objectsAllowed)
        : loader_(loader), registry_(loader.registry()), file_(std::move(file)),
          objectsAllowed_(objectsAllowed) {}

    std::shared_ptr<const ObjectsSpec>
    Objects(const std::vector<std::pair<const json*, std::string>>& roots);
    // The fields of a registered type, from the keys of `object` not in `reserved`.
    Setter Fields(const TypeInfo& type, const json& object, const std::string& path,
                  std::initializer_list<std::string_view> reserved);
    void CheckKeys(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> allowed, const std::string& what) const;
    const json& Required(const json& object, const std::string& path, const char* key) const;
    const Document& Refer(const json& v, const std::string& path, Kind kind);

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, field, problem);
    }
    bool ReadBool(const json& v, const std::string& path) const;
    int ReadInt(const json& v, const std::string& path) const;
    double ReadNumber(const json& v, const std::string& path) const;
    float ReadFloat(const json& v, const std::string& path) const;
    std::string ReadString(const json& v, const std::string& path) const;
    template <int N> glm::vec<N, float> ReadVector(const json& v, const std::string& path) const;
    Quat ReadRotation(const json& v, const std::string& path) const;
    // The scene indices read so far, to be kept with the document.
    std::vector<SceneIndexUse> TakeSceneIndexUses() { return std::move(sceneIndexUses_); }
    // The pictures named so far, likewise.
    std::vector<MediaUse> TakeMediaUses() { return std::move(mediaUses_); }

  private:
    struct Entry {
        int index;
        std::vector<std::shared_ptr<const TypeInfo>> types;
        std::string path;
    };
    struct Target {
        const Entry& entry;
        std::size_t component;
    };

    // `depth` counts the objects above this one: a tree nested without end must not exhaust
    // the stack.
    ObjectSpec Scan(const json& j, const std::string& path, int depth = 0);
    static constexpr int kMostNesting = 100;
    void Wire(const json& j, ObjectSpec& s, const std::string& path);
    Setter FieldValue(const FieldInfo& field, const json& v, const std::string& path);
    Setter Value(const FieldType& type, const json& v, const std::string& path);
    Setter EnumValue(const FieldType& type, const json& v, const std::string& path);
    Setter ObjectRef(const json& v, const std::string& path);
    Setter ComponentRef(const FieldType& type, const json& v, const std::string& path);
    Setter AssetValue(const FieldType& type, const json& v, const std::string& path);
    Setter ListValue(const FieldType& type, const json& v, const std::string& path);
    Setter EventValue(const FieldType& type, const json& v, const std::string& path);
    const Entry& EntryFor(const json& id, const std::string& path) const;
    Target ComponentOn(const json& ref, const std::string& path,
                       std::optional<std::type_index> wanted, bool nameRequired) const;
    void NeedObjects(const std::string& path) const;

    Loader& loader_;
    const Registry& registry_;
    std::string file_;
    bool objectsAllowed_;
    std::map<std::string, Entry> ids_;
    int count_ = 0;
    std::vector<SceneIndexUse> sceneIndexUses_;
    std::vector<MediaUse> mediaUses_;
};

// --- reading values

bool Compiler::ReadBool(const json& v, const std::string& path) const {
    if (!v.is_boolean())
        Fail(path, "expected true or false, not " + Shown(v));
    return v.get<bool>();
}

int Compiler::ReadInt(const json& v, const std::string& path) const {
    const std::string tooLarge = Shown(v) + " is out of range for a 32-bit integer";
    // Written with a point or an exponent (or too long for 64 bits), a whole number is read
    // as a fraction: 2.0 and 1e3 are whole, and 1e20 is one too large.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d != std::trunc(d))
            Fail(path, "expected a whole number, not " + Shown(v));
        if (d < INT_MIN || d > INT_MAX)
            Fail(path, tooLarge);
        return static_cast<int>(d);
    }
    if (!v.is_number_integer())
        Fail(path, "expected a whole number, not " + Shown(v));
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits)
        Fail(path, tooLarge);
    return static_cast<int>(v.get<std::int64_t>());
}

double Compiler::ReadNumber(const json& v, const std::string& path) const {
    if (!v.is_number())
        Fail(path, "expected a number, not " + Shown(v));
    const double d = v.get<double>();
    if (!std::isfinite(d))
        Fail(path, Shown(v) + " is out of range");
    return d;
}

float Compiler::ReadFloat(const json& v, const std::string& path) const {
    const double d = ReadNumber(v, path);
    if (std::abs(d) > FLT_MAX)
        Fail(path, Shown(v) + " is out of range");
    return static_cast<float>(d);
}

std::string Compiler::ReadString(const json& v, const std::string& path) const {
    if (!v.is_string())
        Fail(path, "expected a string, not " + Shown(v));
    return v.get<std::string>();
}

template <int N>
glm::vec<N, float> Compiler::ReadVector(const json& v, const std::string& path) const {
    if (!v.is_array() || v.size() != N)
        Fail(path, "expected a list of " + std::to_string(N) + " numbers, not " + Shown(v));
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i)
        out[i] = ReadFloat(v[i], Index(path, i));
    return out;
}

Quat Compiler::ReadRotation(const json& v, const std::string& path) const {
    if (!v.is_array() || v.size() != 3)
        Fail(path, "expected Euler angles in degrees [x, y, z], not " + Shown(v));
    return Euler(ReadVector<3>(v, path));
}

void Compiler::CheckKeys(const json& object, const std::string& path,
                         std::initializer_list<std::string_view> allowed,
                         const std::string& what) const {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string expected;
            for (std::string_view key : allowed)
                expected += (expected.empty() ? "" : ", ") + std::string(key);
            Fail(Join(path, it.key()), "unknown key of " + what + " (expected " + expected + ")");
        }
}

const json& Compiler::Required(const json& object, const std::string& path, const char* key) const {
    auto it = object.find(key);
    if (it == object.end())
        Fail(path, std::string("missing \"") + key + "\"");
    return *it;
}

const Document& Compiler::Refer(const json& v, const std::string& path, Kind kind) {
    const std::string target = ReadString(v, path);
    const Origin from{file_, path};
    return loader_.Load(target, &from, kind);
}

// --- objects

std::shared_ptr<const ObjectsSpec>
Compiler::Objects(const std::vector<std::pair<const json*, std::string>>& roots) {
    auto plan = std::make_shared<ObjectsSpec>();
    for (const auto& [j, path] : roots)
        plan->roots.push_back(Scan(*j, path));
    for (std::size_t i = 0; i < roots.size(); ++i)
        Wire(*roots[i].first, plan->roots[i], roots[i].second);
    plan->objectCount = count_;
    return plan;
}

// First pass: the objects, their ids and component types, and the plain values.
ObjectSpec Compiler::Scan(const json& j, const std::string& path, int depth) {
    if (!j.is_object())
        Fail(path, "expected an object, not " + Shown(j));
    if (depth >= kMostNesting)
        Fail(path, "objects are nested more than " + std::to_string(kMostNesting) + " deep");
    ObjectSpec s;
    s.index = count_++;
    std::optional<std::string> id;
    if (auto it = j.find("id"); it != j.end()) {
        const std::string idPath = Join(path, "id");
        id = ReadString(*it, idPath);
        if (id->empty())
            Fail(idPath, "an id cannot be empty");
        if (auto other = ids_.find(*id); other != ids_.end())
            Fail(idPath, "id '" + *id + "' is taken (by " + other->second.path + ")");
    }
    if (j.contains("template")) {
        CheckKeys(j, path, {"template", "id", "name", "active", "position", "rotation", "scale"},
                  "a template copy");
        const Document& d = Refer(j["template"], Join(path, "template"), Kind::Template);
        s.instance = d.templ;
        s.types = d.objects->roots.front().types;
    } else {
        CheckKeys(j, path,
                  {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                   "components", "children"},
                  "a scene object");
        if (auto it = j.find("tag"); it != j.end())
            s.tag = ReadString(*it, Join(path, "tag"));
        if (auto it = j.find("layer"); it != j.end()) {
            s.layer = ReadInt(*it, Join(path, "layer"));
            if (s.layer < 0 || s.layer > 31)
                Fail(Join(path, "layer"), "a layer is 0 to 31, not " + Shown(*it));
        }
        s.name = id.value_or("");
    }
    if (auto it = j.find("name"); it != j.end())
        s.name = ReadString(*it, Join(path, "name"));
    if (auto it = j.find("active"); it != j.end())
        s.active = ReadBool(*it, Join(path, "active"));
    if (auto it = j.find("position"); it != j.end())
        s.position = ReadVector<3>(*it, Join(path, "position"));
    if (auto it = j.find("rotation"); it != j.end())
        s.rotation = ReadRotation(*it, Join(path, "rotation"));
    if (auto it = j.find("scale"); it != j.end())
        s.scale = ReadVector<3>(*it, Join(path, "scale"));

    if (auto it = j.find("components"); it != j.end()) {
        const std::string listPath = Join(path, "components");
        if (!it->is_array())
            Fail(listPath, "expected a list of components, not " + Shown(*it));
        for (std::size_t k = 0; k < it->size(); ++k) {
            const json& c = (*it)[k];
            const std::string cPath = Index(listPath, k);
            if (!c.is_object())
                Fail(cPath, "expected a component {\"type\": ...}, not " + Shown(c));
            const std::string typePath = Join(cPath, "type");
            const std::string name = ReadString(Required(c, cPath, "type"), typePath);
            auto type = registry_.Find(name);
            if (!type || type->role != TypeRole::Component)
                Fail(typePath, "unknown component type '" + name + "'");
            ComponentSpec plan;
            plan.type = type;
            if (auto e = c.find("enabled"); e != c.end())
                plan.enabled = ReadBool(*e, Join(cPath, "enabled"));
            s.types.push_back(type);
            s.components.push_back(std::move(plan));
        }
    }
    if (id)
        ids_.emplace(*id, Entry{s.index, s.types, path});
    if (auto it = j.find("children"); it != j.end()) {
        const std::string listPath = Join(path, "children");
        if (!it->is_array())
            Fail(listPath, "expected a list of objects, not " + Shown(*it));
        for (std::size_t i = 0; i < it->size(); ++i)
            s.children.push_back(Scan((*it)[i], Index(listPath, i), depth + 1));
    }
    return s;
}

// Second pass, once every id is known: the component fields.
void Compiler::Wire(const json& j, ObjectSpec& s, const std::string& path) {
    for (std::size_t k = 0; k < s.components.size(); ++k) {
        ComponentSpec& c = s.components[k];
        c.fields = Fields(*c.type, j["components"][k], Index(Join(path, "components"), k),
                          {"type", "enabled"});
    }
    for (std::size_t i = 0; i < s.children.size(); ++i)
        Wire(j["children"][i], s.children[i], Index(Join(path, "children"), i));
}

Setter Compiler::Fields(const TypeInfo& type, const json& object, const std::string& path,
                        std::initializer_list<std::string_view> reserved) {
    if (!object.is_object())
        Fail(path, "expected the fields of " + type.name + " {...}, not " + Shown(object));
    std::vector<std::pair<Address, Setter>> parts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end())
            continue;
        const std::string fieldPath = Join(path, it.key());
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

// --- field values by kind

// A value of a field with rules of its own (a picture, bounds, a scene index, a positive vector),
// else by its kind.
Setter Compiler::FieldValue(const FieldInfo& field, const json& v, const std::string& path) {
    if (field.picture) {
        const std::string name = ReadString(v, path);
        if (name.empty())
            return Assign(name);
        const fs::path p(name);
        if (p.is_absolute() || *p.lexically_normal().begin() == "..")
            Fail(path, "expected a picture's path under the content root, not " + Shown(v));
        MediaUse use{MediaUse::Kind::Picture, file_, path, name, {}};
        if (std::optional<std::string> problem = loader_.CheckMedia(use))
            Fail(path, "picture '" + name + "': " + *problem);
        mediaUses_.push_back(std::move(use));
        return Assign(name);
    }
    if (field.positive) {
        const Vec2 size = ReadVector<2>(v, path);
        if (!(size.x > 0 && size.y > 0))
            Fail(path, Shown(v) + " must be above 0 in both coordinates");
        return Assign(size);
    }
    if (!field.bounds && !field.sceneIndex)
        return Value(*field.type, v, path);
    const int n = ReadInt(v, path);
    if (field.bounds && (n < field.bounds->min || n > field.bounds->max))
        Fail(path, Shown(v) + " is out of range (" + std::to_string(field.bounds->min) + " to " +
                       std::to_string(field.bounds->max) + ")");
    if (field.sceneIndex) {
        if (n < 0)
            Fail(path, "a build index cannot be negative");
        sceneIndexUses_.push_back({file_, path, n});
    }
    return Assign(n);
}

Setter Compiler::Value(const FieldType& type, const json& v, const std::string& path) {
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
    case FieldKind::Template:
        return Assign(v.is_null() ? TemplateRef() : Refer(v, path, Kind::Template).templ);
    case FieldKind::Record: {
        auto record = registry_.Find(type.target);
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

Setter Compiler::EnumValue(const FieldType& type, const json& v, const std::string& path) {
    const EnumInfo* info = registry_.FindEnum(type.target);
    if (!info)
        Fail(path, registry_.NameOf(type.target) + " is not a registered enum");
    const bool byName = v.is_string();
    if (!byName && !v.is_number_integer())
        Fail(path, "expected a " + info->name + " name or number, not " + Shown(v));
    for (const auto& [name, value] : info->values)
        if (byName                   ? v.get<std::string>() == name
            : v.is_number_unsigned() ? v.get<std::uint64_t>() == std::uint64_t(value)
                                     : v.get<std::int64_t>() == value)
            return [set = type.setEnum, n = value](void* f, const Links&) { set(f, n); };
    std::string names;
    for (const auto& [name, value] : info->values)
        names += (names.empty() ? "" : ", ") + name + " " + std::to_string(value);
    Fail(path, "no " + info->name + " " + Shown(v) + " (there are " + names + ")");
}

void Compiler::NeedObjects(const std::string& path) const {
    if (!objectsAllowed_)
        Fail(path, "only scenes and templates can refer to objects");
}

const Compiler::Entry& Compiler::EntryFor(const json& id, const std::string& path) const {
    const std::string name = ReadString(id, path);
    auto it = ids_.find(name);
    if (it == ids_.end())
        Fail(path, "no object with id '" + name + "' in this document");
    return it->second;
}

Setter Compiler::ObjectRef(const json& v, const std::string& path) {
    NeedObjects(path);
    if (v.is_null())
        return Assign(Ref<GameObject>());
    const int i = EntryFor(v, path).index;
    return [i](void* f, const Links& links) { *static_cast<Ref<GameObject>*>(f) = links[i]; };
}

// The component a {"object": id, "component": type} names: the first on that object of the
// named type (or of the wanted one when no name is given).
Compiler::Target Compiler::ComponentOn(const json& ref, const std::string& path,
                                       std::optional<std::type_index> wanted,
                                       bool nameRequired) const {
    const Entry& entry = EntryFor(Required(ref, path, "object"), Join(path, "object"));
    std::shared_ptr<const TypeInfo> named;
    if (auto it = ref.find("component"); it != ref.end()) {
        const std::string name = ReadString(*it, Join(path, "component"));
        named = registry_.Find(name);
        if (!named || named->role != TypeRole::Component)
            Fail(Join(path, "component"), "unknown component type '" + name + "'");
    } else if (nameRequired) {
        Required(ref, path, "component");
    }
    const std::type_index sought = named ? named->type : *wanted;
    const std::string objectName = ref.at("object").get<std::string>();
    for (std::size_t k = 0; k < entry.types.size(); ++k) {
        if (!registry_.IsA(*entry.types[k], sought))
            continue;
        if (wanted && !registry_.IsA(*entry.types[k], *wanted))
            Fail(path, "the " + entry.types[k]->name + " on '" + objectName + "' is not " +
                           WithArticle(registry_.NameOf(*wanted)));
        return {entry, k};
    }
    Fail(path, "object '" + objectName + "' has no " + registry_.NameOf(sought));
}

Setter Compiler::ComponentRef(const FieldType& type, const json& v, const std::string& path) {
    NeedObjects(path);
    auto set = type.setComponent;
    if (v.is_null())
        return [set](void* f, const Links&) { set(f, nullptr); };
    if (!v.is_object())
        Fail(path, "expected {\"object\": id, \"component\": type} or null, not " + Shown(v));
    CheckKeys(v, path, {"object", "component"}, "a component reference");
    const Target t = ComponentOn(v, path, type.target, false);
    return [set, i = t.entry.index, k = t.component](void* f, const Links& links) {
        set(f, links[i]->components()[k].get());
    };
}

Setter Compiler::AssetValue(const FieldType& type, const json& v, const std::string& path) {
    auto set = type.setAsset;
    if (v.is_null())
        return [set](void* f, const Links&) { set(f, nullptr); };
    std::shared_ptr<const Asset> asset = Refer(v, path, Kind::Asset).asset;
    if (!type.acceptsAsset(*asset))
        Fail(path, "'" + v.get<std::string>() + "' is " + loader_.Describe(*asset) + ", not " +
                       WithArticle(registry_.NameOf(type.target)));
    return [set, asset](void* f, const Links&) { set(f, asset); };
}

Setter Compiler::ListValue(const FieldType& type, const json& v, const std::string& path) {
    if (!v.is_array())
        Fail(path, "expected a list [...], not " + Shown(v));
    std::vector<Setter> items;
    for (std::size_t i = 0; i < v.size(); ++i)
        items.push_back(Value(*type.element, v[i], Index(path, i)));
    return [resize = type.resize, at = type.at, items](void* f, const Links& links) {
        resize(f, items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i](at(f, i), links);
    };
}

// [{"object": id, "component": type, "method": name}, ...]: listeners calling component methods.
Setter Compiler::EventValue(const FieldType& type, const json& v, const std::string& path) {
    NeedObjects(path);
    if (!v.is_array())
        Fail(path, "expected a list of {\"object\", \"component\", \"method\"}, not " + Shown(v));
    struct Binding {
        int object;
        std::size_t component;
        std::function<void(Component&, const Argument&)> call;
        std::string method;
    };
    std::vector<Binding> bindings;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& b = v[i];
        const std::string bPath = Index(path, i);
        if (!b.is_object())
            Fail(bPath, "expected {\"object\", \"component\", \"method\"}, not " + Shown(b));
        CheckKeys(b, bPath, {"object", "component", "method"}, "a method binding");
        const Target t = ComponentOn(b, bPath, std::nullopt, true);
        const TypeInfo& target = *t.entry.types[t.component];
        const std::string methodPath = Join(bPath, "method");
        const std::string name = ReadString(Required(b, bPath, "method"), methodPath);
        const MethodInfo* method = registry_.FindMethod(target, name);
        if (!method)
            Fail(methodPath, target.name + " has no bindable method '" + name + "'");
        if (method->signature != Signature::None && method->signature != type.signature)
            Fail(methodPath, target.name + "." + name + " takes " +
                                 ArgumentName(method->signature) + " but the event passes " +
                                 ArgumentName(type.signature));
        bindings.push_back({t.entry.index, t.component, method->call, name});
    }
    return [listen = type.listen, bindings](void* f, const Links& links) {
        for (const Binding& b : bindings) {
            Ref<Component> target = links[b.object]->components()[b.component].get();
            listen(f, [target, call = b.call, name = b.method](const Argument& a) {
                if (Component* c = target.get())
                    c->engine().Contain({c, nullptr, name}, [&] { call(*c, a); });
            });
        }
    };
}

// --- documents

std::string Loader::Describe(const Asset& asset) const {
    return WithArticle(registry_.NameOf(typeid(asset))) + " asset";
}

std::string Loader::Describe(const Document& d) const {
    switch (d.kind) {
    case Kind::Asset:
        return Describe(*d.asset);
    case Kind::Template:
        return "a template";
    case Kind::Scene:
        return "a scene";
    case Kind::SceneList:
        return "a scene list";
    }
    return "";
}

// Parses a document, refusing a key written twice in one object: the parser alone would keep
// the last value without a word, and the author would not know which one counts.
json ParseWithoutDuplicateKeys(std::istream& in, const std::string& file) {
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;       // an object's: the key of the value being read
        std::size_t count = 0; // a list's: the values read
    };
    // The path is made only for a message: kept for every level, it would grow with the square
    // of the nesting.
    std::vector<Level> levels;
    auto pathTo = [&levels](std::size_t depth) {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i)
            path = levels[i].object ? Join(path, levels[i].key) : Index(path, levels[i].count);
        return path;
    };
    auto oneMore = [&levels] {
        if (!levels.empty() && !levels.back().object)
            ++levels.back().count;
    };
    json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            levels.push_back({event == json::parse_event_t::object_start, {}, {}, 0});
            break;
        case json::parse_event_t::key: {
            Level& l = levels.back();
            l.key = parsed.get<std::string>();
            if (!l.keys.insert(l.key).second)
                throw ContentError(file, pathTo(levels.size()),
                                   "the key " + ShortString(l.key) +
                                       " is written twice in one object; keep one");
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            levels.pop_back();
            oneMore();
            break;
        case json::parse_event_t::value:
            oneMore();
            break;
        }
        return true;
    };
    return json::parse(in, check);
}

const Document& Loader::Load(const std::string& path, const Origin* from,
                             std::optional<Kind> expected) {
    // Problems with the reference itself are reported where it was written.
    auto refuse = [&](const std::string& problem) {
        if (from)
            throw ContentError(from->file, from->field, problem);
        throw ContentError(Display(path), "", problem);
    };
    fs::path p(path);
    if (p.empty() || p.is_absolute())
        refuse("expected a path relative to the content root, not '" + path + "'");
    p = p.lexically_normal();
    if (*p.begin() == "..")
        refuse("'" + path + "' is outside the content root");
    const std::string key = p.generic_string();

    auto cached = cache_.find(key);
    if (cached == cache_.end()) {
        if (auto at = std::find(loading_.begin(), loading_.end(), key); at != loading_.end()) {
            std::string chain;
            for (; at != loading_.end(); ++at)
                chain += *at + " -> ";
            refuse("reference cycle: " + chain + key);
        }
        std::error_code ec;
        const fs::file_status status = fs::status(root_ / p, ec);
        if (!fs::exists(status))
            refuse(from ? "no such file '" + key + "'" : "no such file");
        // Opening a FIFO would wait for a writer; a folder or a device holds no document.
        if (!fs::is_regular_file(status))
            refuse(from ? "'" + key + "' is not a regular file" : "not a regular file");
        std::ifstream in(root_ / p, std::ios::binary);
        if (!in)
            refuse("cannot be read");
        json doc;
        try {
            doc = ParseWithoutDuplicateKeys(in, Display(key));
        } catch (const json::exception& e) { // a syntax error, or a number beyond a double
            std::string what = e.what();
            if (auto end = what.find("] ");
                what.rfind("[json.exception", 0) == 0 && end != what.npos)
                what = what.substr(end + 2);
            throw ContentError(Display(key), "", "malformed JSON: " + what);
        }
        loading_.push_back(key);
        Document d(Kind::Asset);
        try {
            d = Compile(key, doc);
        } catch (...) {
            loading_.pop_back();
            throw;
        }
        loading_.pop_back();
        if (sceneIndices_)
            for (const SceneIndexUse& use : d.sceneIndexUses)
                if (std::optional<ContentError> missing =
                        MissingScene(use, *sceneIndices_, sceneList_))
                    throw *missing;
        cached = cache_.emplace(key, std::move(d)).first;
    }
    const Document& d = cached->second;
    if (expected && d.kind != *expected) {
        const Document wanted(*expected);
        const std::string kind = *expected == Kind::Asset ? "a data asset" : Describe(wanted);
        if (from)
            throw ContentError(from->file, from->field,
                               "'" + key + "' is " + Describe(d) + ", not " + kind);
        throw ContentError(Display(key), "", "is " + Describe(d) + ", not " + kind);
    }
    return d;
}

Document Loader::Compile(const std::string& key, const json& doc) {
    const std::string file = Display(key);
    if (!doc.is_object())
        throw ContentError(file, "", "expected a document {\"kind\": ...}, not " + Shown(doc));
    Compiler top(*this, file, false);
    const std::string kind = top.ReadString(top.Required(doc, "", "kind"), "kind");

    if (kind == "Template") {
        Compiler c(*this, file, true);
        c.CheckKeys(doc, "", {"kind", "root"}, "a Template document");
        auto objects = c.Objects({{&c.Required(doc, "", "root"), "root"}});
        const ObjectSpec& root = objects->roots.front();
        const std::string name = root.name ? *root.name : root.instance->name();
        auto templ = std::make_shared<Template>(
            name, [objects](Engine& engine) { return objects->Build(engine).front(); });
        templ->position = root.position.value_or(root.instance ? root.instance->position : Vec3(0));
        templ->rotation =
            root.rotation.value_or(root.instance ? root.instance->rotation : Identity());
        templ->path = key;
        Document d(Kind::Template);
        d.templ = std::move(templ);
        d.objects = std::move(objects);
        d.sceneIndexUses = c.TakeSceneIndexUses();
        d.mediaUses = c.TakeMediaUses();
        return d;
    }
    if (kind == "Scene") {
        Compiler c(*this, file, true);
        c.CheckKeys(doc, "", {"kind", "objects"}, "a Scene document");
        const json& list = c.Required(doc, "", "objects");
        if (!list.is_array())
            c.Fail("objects", "expected a list of objects, not " + Shown(list));
        std::vector<std::pair<const json*, std::string>> roots;
        for (std::size_t i = 0; i < list.size(); ++i)
            roots.emplace_back(&list[i], Index("objects", i));
        Document d(Kind::Scene);
        d.objects = c.Objects(roots);
        d.sceneIndexUses = c.TakeSceneIndexUses();
        d.mediaUses = c.TakeMediaUses();
        return d;
    }
    if (kind == "SceneList") {
        top.CheckKeys(doc, "", {"kind", "scenes"}, "a SceneList document");
        const json& list = top.Required(doc, "", "scenes");
        if (!list.is_array())
            top.Fail("scenes", "expected a list of {\"index\", \"scene\"}, not " + Shown(list));
        Document d(Kind::SceneList);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = Index("scenes", i);
            if (!list[i].is_object())
                top.Fail(path, "expected {\"index\": N, \"scene\": path}, not " + Shown(list[i]));
            top.CheckKeys(list[i], path, {"index", "name", "scene"}, "a scene entry");
            const int index = top.ReadInt(top.Required(list[i], path, "index"), path + ".index");
            if (index < 0)
                top.Fail(path + ".index", "a build index cannot be negative");
            for (const auto& other : d.scenes)
                if (other.index == index)
                    top.Fail(path + ".index", "build index " + std::to_string(index) + " is taken");
            const json& scenePath = top.Required(list[i], path, "scene");
            const auto& scene = top.Refer(scenePath, path + ".scene", Kind::Scene);
            // Unnamed scenes go by their document's file name.
            const std::string name =
                list[i].contains("name")
                    ? top.ReadString(list[i]["name"], path + ".name")
                    : fs::path(top.ReadString(scenePath, path + ".scene")).stem().string();
            d.scenes.push_back({index, name, scene.objects});
        }
        return d;
    }

    auto type = registry_.Find(kind);
    if (!type)
        top.Fail("kind", "unknown kind '" + kind + "'");
    if (type->role != TypeRole::Asset)
        top.Fail("kind", "'" + kind + "' is a " +
                             (type->role == TypeRole::Component ? "component" : "record") +
                             " type, not a kind of document");
    if (!type->makeAsset)
        top.Fail("kind", "'" + kind + "' is abstract; use a kind derived from it");
    Setter fields = top.Fields(*type, doc, "", {"kind", "name"});
    std::shared_ptr<Asset> asset = type->makeAsset();
    asset->name =
        doc.contains("name") ? top.ReadString(doc["name"], "name") : fs::path(key).stem().string();
    asset->path = key;
    void* self = type->assetSelf(*asset);
    fields(self, {});
    if (type->check)
        if (std::optional<AssetProblem> problem = type->check(self))
            top.Fail(problem->field, problem->problem);
    Document d(Kind::Asset);
    if (type->soundBeside) {
        MediaUse use{MediaUse::Kind::Sound, file, "", key, {}};
        if (std::optional<std::string> problem = CheckMedia(use))
            top.Fail("", "its sound clip: " + *problem);
        d.mediaUses.push_back(std::move(use));
    }
    d.asset = std::move(asset);
    d.sceneIndexUses = top.TakeSceneIndexUses();
    for (MediaUse& use : top.TakeMediaUses())
        d.mediaUses.push_back(std::move(use));
    return d;
}

// What is wrong with a media file at first sight: missing, not a regular file, or not
// starting the way its format does. Decoding it whole is for the layer that draws or plays it.
std::optional<std::string> AtFirstSight(const fs::path& p, MediaUse::Kind kind) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (!fs::exists(status))
        return "there is no " + p.string();
    if (!fs::is_regular_file(status))
        return p.string() + " is not a regular file";
    std::ifstream in(p, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    const std::string_view h(head, static_cast<std::size_t>(in.gcount()));
    using namespace std::string_view_literals;
    const bool picture = kind == MediaUse::Kind::Picture;
    const bool fits = picture ? h.substr(0, 8) == "\x89PNG\r\n\x1a\n"sv
                              : h.size() == 12 && h.substr(0, 4) == "RIFF" && h.substr(8) == "WAVE";
    if (!fits)
        return p.string() + (picture ? " is not a PNG picture" : " is not a WAV sound clip");
    return std::nullopt;
}

std::optional<std::string> Loader::CheckMedia(MediaUse& use) {
    fs::path p = root_ / use.name;
    if (use.kind == MediaUse::Kind::Picture)
        p += ".png";
    else
        p.replace_extension(".wav");
    use.path = p;
    auto [at, fresh] = mediaSeen_.try_emplace(p.string());
    if (fresh)
        at->second = AtFirstSight(p, use.kind);
    return at->second;
}

std::vector<MediaUse> Loader::MediaUses() const {
    std::vector<MediaUse> uses;
    for (const auto& [key, d] : cache_)
        for (const MediaUse& use : d.mediaUses)
            if (std::none_of(uses.begin(), uses.end(),
                             [&](const MediaUse& u) { return u.path == use.path; }))
                uses.push_back(use);
    return uses;
}

std::optional<ContentError> Loader::MissingScene(const SceneIndexUse& use,
                                                 const std::vector<int>& indices,
                                                 const std::string& sceneList) const {
    if (std::find(indices.begin(), indices.end(), use.index) != indices.end())
        return std::nullopt;
    return ContentError(use.file, use.field,
                        "no scene with build index " + std::to_string(use.index) + " in " +
                            sceneList);
}

std::vector<ContentError> Loader::CheckScenes(const std::string& sceneList) {
    const Document& list = Load(sceneList, nullptr, Kind::SceneList);
    std::vector<int> indices;
    for (const auto& scene : list.scenes)
        indices.push_back(scene.index);
    std::vector<ContentError> problems;
    for (const auto& [index, role] : registry_.RequiredScenes())
        if (std::find(indices.begin(), indices.end(), index) == indices.end())
            problems.emplace_back(Display(sceneList), "scenes",
                                  "no scene with build index " + std::to_string(index) + " (" +
                                      role + ")");
    for (const auto& [key, d] : cache_)
        for (const SceneIndexUse& use : d.sceneIndexUses)
            if (std::optional<ContentError> missing = MissingScene(use, indices, sceneList))
                problems.push_back(*missing);
    if (problems.empty()) {
        sceneIndices_ = std::move(indices);
        sceneList_ = sceneList;
    }
    return problems;
}

std::vector<std::string> Loader::CheckAll(const std::string& sceneList) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root_).generic_string());
    if (ec)
        return {root_.string() + ": cannot read the content folder: " + ec.message()};
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    // A broken document is reported once, however many others refer to it.
    auto report = [&errors](const ContentError& e) {
        if (std::find(errors.begin(), errors.end(), e.what()) == errors.end())
            errors.push_back(e.what());
    };
    for (const std::string& file : files) {
        try {
            Load(file, nullptr);
        } catch (const ContentError& e) {
            report(e);
        }
    }
    if (!sceneList.empty()) {
        try {
            for (const ContentError& e : CheckScenes(sceneList))
                report(e);
        } catch (const ContentError& e) {
            report(e);
        }
    }
    return errors;
}

} // namespace

struct Content::Impl {
    Loader loader;
};

Content::Content(const Registry& registry, std::filesystem::path root)
    : impl_(std::make_unique<Impl>(Impl{Loader(registry, std::move(root))})) {}

Content::~Content() = default;

AssetRef<Asset> Content::AnyAsset(const std::string& path) {
    return impl_->loader.Load(path, nullptr, Kind::Asset).asset;
}

void Content::WrongAssetType(const std::string& path, const Asset& asset,
                             std::type_index wanted) const {
    const Registry& r = impl_->loader.registry();
    throw ContentError(impl_->loader.Display(path), "",
                       "is " + WithArticle(r.NameOf(typeid(asset))) + " asset, not " +
                           WithArticle(r.NameOf(wanted)));
}

TemplateRef Content::LoadTemplate(const std::string& path) {
    return impl_->loader.Load(path, nullptr, Kind::Template).templ;
}

SceneBuilder Content::LoadScene(const std::string& path) {
    return BuilderFor(impl_->loader.Load(path, nullptr, Kind::Scene).objects);
}

void Content::RegisterScenes(Engine& engine, const std::string& sceneList) {
    Loader& loader = impl_->loader;
    const Document& list = loader.Load(sceneList, nullptr, Kind::SceneList);
    if (std::vector<ContentError> problems = loader.CheckScenes(sceneList); !problems.empty())
        throw problems.front();
    for (const auto& scene : list.scenes)
        engine.RegisterScene(scene.index, BuilderFor(scene.objects), scene.name);
}

std::vector<std::string> Content::CheckAll(const std::string& sceneList) {
    return impl_->loader.CheckAll(sceneList);
}

std::vector<MediaUse> Content::MediaUses() const {
    return impl_->loader.MediaUses();
}

} // namespace engine
