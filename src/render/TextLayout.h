#pragma once
// Places a label's glyphs in its rectangle: centred, wrapped at spaces to the rectangle's
// width, and made smaller (down to kMinSize) when it would not fit otherwise.
#include "engine/ui/Rect.h"
#include "render/Font.h"

#include <string_view>
#include <vector>

namespace render {

struct PlacedGlyph {
    engine::Rect quad; // in the label's own space (reference pixels, y up)
    UvRect uv;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float size = 0;      // the font size used, at most the one asked for
    engine::Rect bounds; // around every line, from the top of the first to the bottom of the last
    int lines = 0;
};

class TextLayout {
  public:
    static constexpr float kMinSize = 6;
    static constexpr float kMaxSize = 4096; // a font size asked for beyond it is taken as it
    // `utf8` may hold "\n" line breaks; invalid bytes show as '?'.
    static TextBlock Place(const Font& font, std::string_view utf8, engine::Rect box,
                           float fontSize);
    static std::u32string Decode(std::string_view utf8);
};

} // namespace render
