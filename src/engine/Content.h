#pragma once
// The authored content: JSON documents under a content root, read through a Registry.
// Each document names its kind: a data asset type ({"kind": "PoolList", ...fields}), a
// "Template" ({"root": {object}}), a "Scene" ({"objects": [...]}) or a "SceneList"
// ({"scenes": [{"index": 0, "scene": "scenes/boot.json"}]}). Documents refer to each other
// by paths relative to the root; each is read once and shared. A document that does not fit
// its shape is refused with a ContentError naming the file, the field and the problem.
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/Template.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Registry;

// "file: field: problem", the field being a JSON path such as objects[2].components[0].speed.
class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem);
};

// A picture or a sound clip that a document refers to. Loading checks that the file is there
// and starts as its format does; decoding it whole is left to the layer that draws or plays.
struct MediaUse {
    enum class Kind { Picture, Sound };
    Kind kind;
    std::string file;  // the document, as messages name it
    std::string field; // where in it; empty for the clip beside a sound document
    std::string name;  // the picture's name or the clip's document
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes; // the file as read at first sight, when handed over
};

// Its calls may come from several threads: each holds the documents for its whole length.
class Content {
  public:
    // The game's scene list, at the content root.
    static constexpr const char* kSceneList = "scenes.json";

    // The registry must hold every type the documents name; it may go once loading is done.
    Content(const Registry& registry, std::filesystem::path root);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // The data asset at `path`, which must be a T (or derived from it).
    template <class T = Asset> AssetRef<T> LoadAsset(const std::string& path) {
        AssetRef<Asset> asset = AnyAsset(path);
        auto typed = std::dynamic_pointer_cast<const T>(asset);
        if (!typed)
            WrongAssetType(path, *asset, typeid(T));
        return typed;
    }
    TemplateRef LoadTemplate(const std::string& path);
    // Builds the scene document's objects into an engine, inside one Build batch.
    SceneBuilder LoadScene(const std::string& path);
    // Registers every scene of a scene list under its build index. The list must hold every
    // scene the registry requires and every scene index of the documents read so far (all
    // that its scenes refer to); documents read later are held to it too.
    void RegisterScenes(Engine& engine, const std::string& sceneList = kSceneList);
    // Registers the scenes as RegisterScenes does, but compiles only the boot scene (index 0)
    // now: each other is compiled when first built, or by CompileScene or CompileScenes
    // before. The indices are checked by CompileScenes. The builders read this Content, which
    // must outlive the engine's scene loads.
    void RegisterScenesOnDemand(Engine& engine, const std::string& sceneList = kSceneList);
    // Compiles the scene of that build index, if the list has it and it is not yet compiled.
    void CompileScene(int index, const std::string& sceneList = kSceneList);
    // Compiles every scene of the list in its order and then checks the indices, as
    // RegisterScenes does; one scene at a time, so that a call from another thread waits for
    // one at most. Stops between scenes, returning false, once `stop` is set.
    bool CompileScenes(const std::atomic<bool>& stop, const std::string& sceneList = kSceneList);

    // Loads every .json document under the root; one message per faulty document. Given a
    // scene list, also one per scene index that it lacks (and one if it is missing).
    std::vector<std::string> CheckAll(const std::string& sceneList = "");

    // The pictures and sound clips of every document read so far, each file once (at the first
    // place that names it), with the bytes read when it was first named: handed over once, so
    // they are not kept for the whole game.
    std::vector<MediaUse> TakeMediaUses();

  private:
    AssetRef<Asset> AnyAsset(const std::string& path);
    [[noreturn]] void WrongAssetType(const std::string& path, const Asset& asset,
                                     std::type_index wanted) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
