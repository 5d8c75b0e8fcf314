#include "render/Atlas.h"

#include <algorithm>

namespace render {

Atlas::Atlas() : pixels_(std::size_t(kSize) * kSize * 4, 0) {
    std::vector<unsigned char> block(8 * 8 * 4, 255);
    const UvRect r = *Add(block.data(), 8, 8);
    // The middle of the block, far from its edges at every mipmap level that matters.
    const float cu = (r.u0 + r.u1) / 2, cv = (r.v0 + r.v1) / 2;
    white_ = {cu, cv, cu, cv};
}

Atlas::~Atlas() {
    if (texture_)
        glDeleteTextures(1, &texture_);
}

std::optional<int> Atlas::Place(int width, int height, int& x, int& y) {
    if (width <= 0 || height <= 0 || width + kPadding > kSize)
        return std::nullopt;
    if (x_ + width + kPadding > kSize) {
        x_ = 0;
        y_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (y_ + height + kPadding > kSize)
        return std::nullopt;
    x = x_ + kPadding;
    y = y_ + kPadding;
    x_ += width + kPadding;
    rowHeight_ = std::max(rowHeight_, height + kPadding);
    return 0;
}

std::optional<UvRect> Atlas::Add(const unsigned char* rgba, int w, int h) {
    int x = 0, y = 0;
    if (pixels_.empty() || !Place(w, h, x, y))
        return std::nullopt;
    for (int row = 0; row < h; ++row)
        std::copy_n(rgba + std::size_t(row) * w * 4, std::size_t(w) * 4,
                    pixels_.begin() + (std::size_t(y + row) * kSize + x) * 4);
    return Uv(x, y, w, h);
}

std::optional<UvRect> Atlas::AddMask(const unsigned char* alpha, int w, int h) {
    int x = 0, y = 0;
    if (pixels_.empty() || !Place(w, h, x, y))
        return std::nullopt;
    // Written in place: an RGBA copy of a glyph sheet would be four times its size.
    for (int row = 0; row < h; ++row) {
        unsigned char* out = &pixels_[(std::size_t(y + row) * kSize + x) * 4];
        for (int col = 0; col < w; ++col, out += 4) {
            out[0] = out[1] = out[2] = 255;
            out[3] = alpha[std::size_t(row) * w + col];
        }
    }
    return Uv(x, y, w, h);
}

UvRect Atlas::Uv(int x, int y, int w, int h) {
    const float s = 1.0f / kSize;
    return UvRect{x * s, y * s, (x + w) * s, (y + h) * s};
}

void Atlas::Upload() {
    if (pixels_.empty())
        return;
    if (!texture_)
        glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The driver holds its own copy now; this one would be 16 MB for nothing.
    std::vector<unsigned char>().swap(pixels_);
}

} // namespace render
