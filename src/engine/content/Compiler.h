#pragma once
// Reads the values of one document into specs, in two passes over its objects: first the
// objects, their ids and component types; then, every id known, the component fields.
#include "engine/content/Document.h"
#include "engine/content/FieldPath.h"
#include "engine/content/Loader.h"
#include "engine/content/ObjectsSpec.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::content {

// Reads the values of one document.
class Compiler {
  public:
    Compiler(Loader& loader, std::string file, bool objectsAllowed)
        : loader_(loader), registry_(loader.registry()), file_(std::move(file)),
          objectsAllowed_(objectsAllowed) {}

    std::shared_ptr<const ObjectsSpec>
    Objects(const std::vector<std::pair<const nlohmann::json*, FieldPath>>& roots);
    // The fields of a registered type, from the keys of `object` not in `reserved`.
    Setter Fields(const TypeInfo& type, const nlohmann::json& object, const FieldPath& path,
                  std::initializer_list<std::string_view> reserved);
    void CheckKeys(const nlohmann::json& object, const FieldPath& path,
                   std::initializer_list<std::string_view> allowed, const std::string& what) const;
    const nlohmann::json& Required(const nlohmann::json& object, const FieldPath& path,
                                   const char* key) const;
    const Document& Refer(const nlohmann::json& v, const FieldPath& path, Kind kind);

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, field, problem);
    }
    [[noreturn]] void Fail(const FieldPath& field, const std::string& problem) const {
        Fail(field.str(), problem);
    }
    bool ReadBool(const nlohmann::json& v, const FieldPath& path) const;
    int ReadInt(const nlohmann::json& v, const FieldPath& path) const;
    double ReadNumber(const nlohmann::json& v, const FieldPath& path) const;
    float ReadFloat(const nlohmann::json& v, const FieldPath& path) const;
    std::string ReadString(const nlohmann::json& v, const FieldPath& path) const;
    template <int N>
    glm::vec<N, float> ReadVector(const nlohmann::json& v, const FieldPath& path) const;
    Quat ReadRotation(const nlohmann::json& v, const FieldPath& path) const;
    // The scene indices read so far, to be kept with the document.
    std::vector<SceneIndexUse> TakeSceneIndexUses() { return std::move(sceneIndexUses_); }
    // The pictures named so far, likewise.
    std::vector<MediaUse> TakeMediaUses() { return std::move(mediaUses_); }

  private:
    using Entry = IdSpec;
    struct Target {
        const Entry& entry;
        std::size_t component;
    };

    // `depth` counts the objects above this one: a tree nested without end must not exhaust
    // the stack.
    ObjectSpec Scan(const nlohmann::json& j, const FieldPath& path, int depth = 0);
    static constexpr int kMostNesting = 100;
    void Wire(const nlohmann::json& j, ObjectSpec& s, const FieldPath& path);
    // A template copy: its overrides, and the ids inside it.
    void ScanCopy(const nlohmann::json& j, ObjectSpec& s, const FieldPath& path,
                  const std::optional<std::string>& id, int depth);
    // What an override changes and adds on its target, whose component types grow by what is
    // added; `reserved` are the keys that are not the override's.
    void ScanOverride(const nlohmann::json& j, Override& o, ComponentTypes& types,
                      const FieldPath& path, std::initializer_list<std::string_view> reserved,
                      int depth);
    void WireOverride(const nlohmann::json& j, Override& o, const FieldPath& path,
                      std::initializer_list<std::string_view> reserved);
    void ScanComponents(const nlohmann::json& list, const FieldPath& path,
                        std::vector<ComponentSpec>& out, ComponentTypes& types) const;
    void ScanChildren(const nlohmann::json& list, const FieldPath& path,
                      std::vector<ObjectSpec>& out, int depth);
    void WireComponents(const nlohmann::json& list, std::vector<ComponentSpec>& specs,
                        const FieldPath& path);
    void WireChildren(const nlohmann::json& list, std::vector<ObjectSpec>& specs,
                      const FieldPath& path);
    // The object a path of ids names among `ids` (those of `where`, a document).
    const Entry& Find(const std::map<std::string, Entry>& ids, const std::string& key,
                      const std::string& where, const FieldPath& path) const;
    Setter FieldValue(const FieldInfo& field, const nlohmann::json& v, const FieldPath& path);
    Setter Value(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    Setter EnumValue(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    Setter ObjectRef(const nlohmann::json& v, const FieldPath& path);
    Setter ComponentRef(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    Setter AssetValue(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    Setter ListValue(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    Setter EventValue(const FieldType& type, const nlohmann::json& v, const FieldPath& path);
    const Entry& EntryFor(const nlohmann::json& id, const FieldPath& path) const;
    Target ComponentOn(const nlohmann::json& ref, const FieldPath& path,
                       std::optional<std::type_index> wanted, bool nameRequired) const;
    void NeedObjects(const FieldPath& path) const;

    Loader& loader_;
    const Registry& registry_;
    std::string file_;
    bool objectsAllowed_;
    std::map<std::string, Entry> ids_;
    int count_ = 0;
    std::vector<SceneIndexUse> sceneIndexUses_;
    std::vector<MediaUse> mediaUses_;
};

} // namespace engine::content
