#pragma once
// The document cache: every document under a content root, read once on first reference.
#include "engine/Content.h"
#include "engine/Model.h"
#include "engine/WholeFile.h"
#include "engine/content/Document.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::content {

class Loader {
  public:
    Loader(const Registry& registry, std::filesystem::path root)
        : registry_(registry), root_(std::move(root)), rootShown_(root_.string()), folder_(root_) {
        if (!rootShown_.empty() && rootShown_.back() != '/')
            rootShown_ += '/';
    }

    // Far beyond any document or media file of the game: a larger one is a stray file.
    static constexpr std::size_t kLargestDocument = std::size_t(64) << 20;
    static constexpr std::size_t kLargestMedia = std::size_t(64) << 20;

    // The document at `path`, read once; `from` is where it was referred to, if anywhere.
    const Document& Load(const std::string& path, const Origin* from,
                         std::optional<Kind> expected = std::nullopt);
    // The scene of entry `i` of the scene list at `sceneList`, read on first call; a fault in
    // the reference is reported at the list's field, as for any other reference.
    const Document& Scene(const std::string& sceneList, std::size_t i);
    std::vector<std::string> CheckAll(const std::string& sceneList);
    // What is wrong between the scene list and the scene indices of every document read so
    // far; when nothing is, documents read later are held to the same list.
    std::vector<ContentError> CheckScenes(const std::string& sceneList);
    std::string Display(const std::string& path) const;
    std::string Describe(const Document& d) const;
    std::string Describe(const Asset& asset) const;
    const Registry& registry() const { return registry_; }
    // The media file that `name` stands for, read and checked at first sight (once per file):
    // the problem, or nothing.
    std::optional<std::string> CheckMedia(MediaUse& use);
    // Every media file of the documents read so far, once, with the bytes read at first sight
    // for the full check; files first seen later keep none.
    std::vector<MediaUse> TakeMediaUses();
    // The model file at `path` under the root, read once; throws MeshFileError.
    std::shared_ptr<const Model> LoadModel(const std::string& path);

  private:
    Document Compile(const std::string& key, const nlohmann::json& doc);
    std::optional<ContentError> MissingScene(const SceneIndexUse& use,
                                             const std::vector<int>& indices,
                                             const std::string& sceneList) const;

    const Registry& registry_;
    std::filesystem::path root_;
    std::string rootShown_; // root_ as messages show it, ending in '/' (or empty)
    std::map<std::string, Document> cache_;
    std::vector<std::string> loading_; // the documents being read, outermost first
    // The build indices of the checked scene list, once CheckScenes found it sound.
    std::optional<std::vector<int>> sceneIndices_;
    std::string sceneList_;
    WholeFile::Folder folder_; // root_, opened once
    struct MediaSeen {
        std::optional<std::string> problem;
        std::vector<std::uint8_t> bytes; // until taken
    };
    std::map<std::string, MediaSeen> mediaSeen_;
    bool mediaTaken_ = false;
    // Each document's or model's text while it is parsed, kept to spare an allocation a file.
    std::string text_;
    std::map<std::string, std::shared_ptr<const Model>> models_;
};

} // namespace engine::content
