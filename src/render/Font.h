#pragma once
// A TrueType font rasterised once with stb_truetype into the atlas, and measured for layout.
#include "render/Atlas.h"

#include <filesystem>
#include <map>

namespace render {

class Font {
  public:
    // The font every label uses: DejaVu Sans from fonts-dejavu-core.
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Glyphs are rasterised at this height in pixels and scaled to each label's size.
    static constexpr float kBakeSize = 64;

    // Throws RenderError naming the file when it cannot be read or is not a font.
    Font(const std::filesystem::path& file, Atlas& atlas);

    struct Glyph {
        float x0, y0, x1, y1; // the quad around the pen at kBakeSize, y down from the baseline
        UvRect uv;
        float advance;
    };
    // The glyph of a code point; '?' for one the font has no glyph for.
    const Glyph& Find(char32_t c) const;
    float ascent() const { return ascent_; } // above the baseline, at kBakeSize
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

  private:
    std::map<char32_t, Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace render
