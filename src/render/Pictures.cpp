/*
 * Walks a folder tree for .png files, decodes each one and packs it into the shared atlas, keeping
 * the place it got under a name for later lookups. All of this happens in the constructor. A file
 * that fails is passed to warn and skipped, so the others still load.
 */
#include "render/Pictures.h"
#include "render/PictureFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace render {

Pictures::Pictures(const std::filesystem::path& folder, Atlas& atlas,
                   const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png")
            files.push_back(it->path());
    if (ec)
        warn("pictures " + folder.string() + ": cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end()); // the same atlas on every run
    for (const std::filesystem::path& file : files) {
        // With folder "ui", the file "ui/icons/a.png" becomes "icons/a". generic_string below
        // keeps forward slashes on every platform, so names in content match everywhere.
        std::filesystem::path name = file.lexically_relative(folder);
        name.replace_extension();
        const PictureFile picture(file, Atlas::kSize);
        if (!picture.pixels()) {
            warn("picture " + file.string() + ": " + picture.problem());
            continue;
        }
        const std::optional<UvRect> at =
            atlas.Add(picture.pixels(), picture.width(), picture.height());
        if (!at) {
            warn("picture " + file.string() + ": no room left in the atlas");
            continue;
        }
        uv_[name.generic_string()] = *at;
    }
}

// Null for an unknown name. The pointer leads into the map, so it must not outlive this object.
const UvRect* Pictures::Find(const std::string& name) const {
    auto it = uv_.find(name);
    return it == uv_.end() ? nullptr : &it->second;
}

} // namespace render
