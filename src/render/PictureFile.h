#pragma once
// One PNG decoded to RGBA with stb_image, or why it is not: what the atlas takes, and what
// check-content decodes ahead of drawing (this needs no OpenGL).
#include <filesystem>
#include <optional>
#include <string>

namespace render {

class PictureFile {
  public:
    // A picture larger than `largest` pixels a side is refused from its header, undecoded.
    PictureFile(const std::filesystem::path& file, int largest);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // What keeps the picture out of an atlas of `largest` pixels a side, or nothing.
    static std::optional<std::string> Problem(const std::filesystem::path& file, int largest);

    const unsigned char* pixels() const { return pixels_; } // null when it did not decode
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& problem() const { return problem_; } // set when there are no pixels

  private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string problem_;
};

} // namespace render
