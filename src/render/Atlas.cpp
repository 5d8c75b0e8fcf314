#include "render/Atlas.h"

#include <algorithm>

namespace render {

namespace {
constexpr int kBandRows = 64; // rows of the image put together at a time when uploading
static_assert(Atlas::kSize % kBandRows == 0);
} // namespace

Atlas::Atlas() {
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
    if (uploaded_ || width <= 0 || height <= 0 || width + kPadding > kSize)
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

int Atlas::height() const {
    const int used = y_ + rowHeight_ + kPadding;
    return (used + kBandRows - 1) / kBandRows * kBandRows;
}

std::optional<UvRect> Atlas::Add(const unsigned char* rgba, int w, int h) {
    Piece p;
    if (!Place(w, h, p.x, p.y))
        return std::nullopt;
    p.width = w;
    p.height = h;
    p.pixels.assign(rgba, rgba + std::size_t(w) * h * 4);
    pieces_.push_back(std::move(p));
    return Uv(pieces_.back());
}

std::optional<UvRect> Atlas::AddMask(const unsigned char* alpha, int w, int h) {
    Piece p;
    if (!Place(w, h, p.x, p.y))
        return std::nullopt;
    p.width = w;
    p.height = h;
    p.mask = true;
    p.pixels.assign(alpha, alpha + std::size_t(w) * h);
    pieces_.push_back(std::move(p));
    return Uv(pieces_.back());
}

UvRect Atlas::Uv(const Piece& p) {
    const float s = 1.0f / kSize;
    return UvRect{p.x * s, p.y * s, (p.x + p.width) * s, (p.y + p.height) * s};
}

void Atlas::Upload() {
    if (uploaded_)
        return;
    if (!texture_)
        glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // As tall as the pieces reach, in whole bands, so that the mipmaps of what is drawn are
    // those of the full square.
    const int rows = height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The image is put together a band of rows at a time, every texel written (clear between
    // pieces, for the mipmaps), rather than held whole beside the driver's copy.
    std::vector<unsigned char> band(std::size_t(kSize) * kBandRows * 4);
    for (int top = 0; top < rows; top += kBandRows) {
        std::fill(band.begin(), band.end(), 0);
        for (const Piece& p : pieces_) {
            const int from = std::max(p.y, top), to = std::min(p.y + p.height, top + kBandRows);
            for (int row = from; row < to; ++row) {
                unsigned char* out = &band[(std::size_t(row - top) * kSize + p.x) * 4];
                const std::size_t in = std::size_t(row - p.y) * p.width;
                if (!p.mask) {
                    std::copy_n(&p.pixels[in * 4], std::size_t(p.width) * 4, out);
                    continue;
                }
                for (int col = 0; col < p.width; ++col, out += 4) {
                    out[0] = out[1] = out[2] = 255; // a mask is white with that alpha
                    out[3] = p.pixels[in + col];
                }
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, kSize, kBandRows, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The driver holds its own copy now.
    pieces_.clear();
    pieces_.shrink_to_fit();
    uploaded_ = true;
}

} // namespace render
