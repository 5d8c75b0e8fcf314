// Every document under the content root at once, for a check of the whole content.
#include "engine/content/Loader.h"

#include <algorithm>

namespace engine::content {

namespace fs = std::filesystem;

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
            // A scene list is checked with the scenes it names, as the game reads it.
            if (const Document& d = Load(file, nullptr); d.kind == Kind::SceneList)
                for (std::size_t i = 0; i < d.scenes.size(); ++i)
                    Scene(file, i);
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

} // namespace engine::content
