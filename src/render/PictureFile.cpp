#include "render/PictureFile.h"

#include <stb_image.h>

namespace render {

PictureFile::PictureFile(const std::filesystem::path& file, int largest) {
    int channels = 0;
    // The size from the header first: a picture too large to keep is not decoded, which for a
    // large one would take gigabytes.
    if (stbi_info(file.c_str(), &width_, &height_, &channels) &&
        (width_ > largest || height_ > largest)) {
        problem_ = std::to_string(width_) + "x" + std::to_string(height_) +
                   " is larger than the atlas (" + std::to_string(largest) + " pixels a side)";
        return;
    }
    pixels_ = stbi_load(file.c_str(), &width_, &height_, &channels, 4);
    if (!pixels_)
        problem_ = std::string("not a readable PNG: ") + stbi_failure_reason();
}

PictureFile::~PictureFile() {
    if (pixels_)
        stbi_image_free(pixels_);
}

std::optional<std::string> PictureFile::Problem(const std::filesystem::path& file, int largest) {
    const PictureFile picture(file, largest);
    if (!picture.pixels())
        return picture.problem();
    return std::nullopt;
}

} // namespace render
