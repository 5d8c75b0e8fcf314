// The scene list against the build indices that documents write.
#include "engine/content/Loader.h"

#include <algorithm>

namespace engine::content {

// Nothing when the index is listed; otherwise the error points at the document and field that
// wrote the index, not at the scene list.
std::optional<ContentError> Loader::MissingScene(const SceneIndexUse& use,
                                                 const std::vector<int>& indices,
                                                 const std::string& sceneList) const {
    if (std::find(indices.begin(), indices.end(), use.index) != indices.end())
        return std::nullopt;
    return ContentError(use.file, use.field,
                        "no scene with build index " + std::to_string(use.index) + " in " +
                            sceneList);
}

// `i` is a place in the list, not a build index: with entries of index 5 and 7, i = 1 loads the
// one with index 7. A place past the end throws from at().
const Document& Loader::Scene(const std::string& sceneList, std::size_t i) {
    const Document& list = Load(sceneList, nullptr, Kind::SceneList);
    const FieldPath whole;
    const FieldPath scenes(whole, "scenes");
    const FieldPath entry(scenes, i);
    const FieldPath field(entry, "scene");
    const std::string file = Display(sceneList);
    const Origin from{file, field};
    return Load(list.scenes.at(i).path, &from, Kind::Scene);
}

std::vector<ContentError> Loader::CheckScenes(const std::string& sceneList) {
    const Document& list = Load(sceneList, nullptr, Kind::SceneList);
    std::vector<int> indices;
    for (const auto& scene : list.scenes)
        indices.push_back(scene.index);
    // Problems are gathered for one report instead of ending at the first.
    std::vector<ContentError> problems;
    for (const auto& [index, role] : registry_.RequiredScenes())
        if (std::find(indices.begin(), indices.end(), index) == indices.end())
            problems.emplace_back(Display(sceneList), "scenes",
                                  "no scene with build index " + std::to_string(index) + " (" +
                                      role + ")");
    // Looks only at documents already in the cache, so those to be checked must be loaded before
    // this call.
    for (const auto& [key, d] : cache_)
        for (const SceneIndexUse& use : d.sceneIndexUses)
            if (std::optional<ContentError> missing = MissingScene(use, indices, sceneList))
                problems.push_back(*missing);
    // Stored only when nothing is wrong; after a failed check both members hold what they held
    // before.
    if (problems.empty()) {
        sceneIndices_ = std::move(indices);
        sceneList_ = sceneList;
    }
    return problems;
}

} // namespace engine::content
