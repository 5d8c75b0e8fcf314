#pragma once
// One texture that holds everything the user interface draws (a white block for plain
// colours, the font's glyphs, every picture), so that a whole canvas is one draw call.
#include "render/Gl.h"

#include <optional>
#include <vector>

namespace render {

// A rectangle of the atlas in texture coordinates of a kSize x kSize image, v down from the top
// row. The texture is only as tall as what it holds: the renderer stretches v by vScale().
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Atlas {
  public:
    static constexpr int kSize = 2048;
    static constexpr int kPadding = 4; // texels between pieces, so that mipmaps do not bleed

    Atlas();
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Copies an RGBA picture (rows top first) into a free place; nothing when it is full or
    // already uploaded.
    std::optional<UvRect> Add(const unsigned char* rgba, int width, int height);
    // The same for a coverage mask, stored as white with that alpha (glyphs).
    std::optional<UvRect> AddMask(const unsigned char* alpha, int width, int height);
    UvRect white() const { return white_; }

    // Sends the image to the GPU once everything is placed, and lets the CPU copy go.
    void Upload();
    GLuint texture() const { return texture_; }
    // The rows of the texture: those the pieces take, rounded up to a band.
    int height() const;
    // What turns a UvRect's v into the texture's.
    float vScale() const { return float(kSize) / float(height()); }

  private:
    // A picture or mask kept as it came until the upload, where it is placed in the image.
    struct Piece {
        int x = 0, y = 0, width = 0, height = 0;
        bool mask = false; // one alpha byte a texel rather than four
        std::vector<unsigned char> pixels;
    };

    std::optional<int> Place(int width, int height, int& x, int& y);
    static UvRect Uv(const Piece& p);

    std::vector<Piece> pieces_;
    bool uploaded_ = false;
    int x_ = 0, y_ = 0, rowHeight_ = 0;
    UvRect white_;
    GLuint texture_ = 0;
};

} // namespace render
