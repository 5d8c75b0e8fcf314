#include "render/Pictures.h"

#include <stb_image.h>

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
        std::filesystem::path name = file.lexically_relative(folder);
        name.replace_extension();
        int w = 0, h = 0, channels = 0;
        // The size from the header first: a picture the atlas cannot hold is not decoded,
        // which for a large one would take gigabytes.
        if (stbi_info(file.c_str(), &w, &h, &channels) && (w > Atlas::kSize || h > Atlas::kSize)) {
            warn("picture " + file.string() + ": " + std::to_string(w) + "x" + std::to_string(h) +
                 " is larger than the atlas (" + std::to_string(Atlas::kSize) + " pixels a side)");
            continue;
        }
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            warn("picture " + file.string() + ": not a readable PNG: " + stbi_failure_reason());
            continue;
        }
        const std::optional<UvRect> at = atlas.Add(pixels, w, h);
        stbi_image_free(pixels);
        if (!at) {
            warn("picture " + file.string() + ": no room left in the atlas");
            continue;
        }
        uv_[name.generic_string()] = *at;
    }
}

const UvRect* Pictures::Find(const std::string& name) const {
    auto it = uv_.find(name);
    return it == uv_.end() ? nullptr : &it->second;
}

} // namespace render
