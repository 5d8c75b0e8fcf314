#include "render/Pictures.h"

#include <stb_image.h>

#include <algorithm>
#include <string>
#include <vector>

namespace render {

namespace {

struct Decoded {
    unsigned char* pixels = nullptr; // RGBA, freed with stbi_image_free
    int width = 0;
    int height = 0;
    std::string problem; // set when there are no pixels
};

Decoded Decode(const std::filesystem::path& file) {
    Decoded d;
    int channels = 0;
    // The size from the header first: a picture the atlas cannot hold is not decoded, which
    // for a large one would take gigabytes.
    if (stbi_info(file.c_str(), &d.width, &d.height, &channels) &&
        (d.width > Atlas::kSize || d.height > Atlas::kSize)) {
        d.problem = std::to_string(d.width) + "x" + std::to_string(d.height) +
                    " is larger than the atlas (" + std::to_string(Atlas::kSize) +
                    " pixels a side)";
        return d;
    }
    d.pixels = stbi_load(file.c_str(), &d.width, &d.height, &channels, 4);
    if (!d.pixels)
        d.problem = std::string("not a readable PNG: ") + stbi_failure_reason();
    return d;
}

} // namespace

std::optional<std::string> Pictures::Problem(const std::filesystem::path& file) {
    Decoded d = Decode(file);
    if (!d.pixels)
        return d.problem;
    stbi_image_free(d.pixels);
    return std::nullopt;
}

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
        Decoded d = Decode(file);
        if (!d.pixels) {
            warn("picture " + file.string() + ": " + d.problem);
            continue;
        }
        const std::optional<UvRect> at = atlas.Add(d.pixels, d.width, d.height);
        stbi_image_free(d.pixels);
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
