/*
 * Turns a UTF-8 label into positioned glyph quads. Place decodes the bytes once, then wraps and
 * measures at ever smaller sizes until the lines fit the box or the smallest size is reached, and
 * finally walks the chosen lines with a pen. Wrap and Place both measure through Width, so the
 * line breaks, the centring and the bounds agree. Nothing is kept between calls.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Sums the advances alone, just as the pen in Place moves, so pairs of letters get no spacing of
// their own.
float Width(const Font& font, std::u32string_view s, float scale) {
    float w = 0;
    for (char32_t c : s)
        w += font.Find(c).advance;
    return w * scale;
}

// Greedy wrapping: as many words on a line as its width takes; a word longer than the width
// stands on a line of its own. Widths add up as it goes, so long texts stay cheap.
std::vector<std::u32string> Wrap(const Font& font, const std::u32string& text, float width,
                                 float scale) {
    const float space = font.Find(U' ').advance * scale;
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // The <= gives an empty text one empty line, and "a\n" a second, empty one, so blank lines
    // count towards the height.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string line;
        float lineWidth = 0;
        std::size_t at = start;
        while (at <= end) {
            std::size_t stop = text.find(U' ', at);
            if (stop == std::u32string::npos || stop > end)
                stop = end;
            const std::u32string_view word(text.data() + at, stop - at);
            const float wordWidth = Width(font, word, scale);
            // With a space of 5 and words of 40 and 30, a width of 70 breaks the line, as 75 would
            // be needed. The space at the break is dropped. An empty line takes any word, so an
            // overlong one cannot cause endless breaking.
            if (!line.empty() && lineWidth + space + wordWidth > width) {
                lines.push_back(std::move(line));
                line.assign(word);
                lineWidth = wordWidth;
            } else {
                // Comparing positions, and not testing for an empty line, keeps a space at the
                // start of a paragraph.
                if (at != start) {
                    line += U' ';
                    lineWidth += space;
                }
                line += word;
                lineWidth += wordWidth;
            }
            at = stop + 1;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

// The first byte tells how many continuation bytes follow, each adding six bits: E2 82 AC starts
// as 2, becomes 0x82, then 0x20AC.
std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool ok = extra >= 0 && i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(U'?');
            // Only one byte is skipped, so a good character right after a broken sequence is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

TextBlock TextLayout::Place(const Font& font, std::string_view utf8, engine::Rect box,
                            float fontSize) {
    TextBlock block;
    const std::u32string text = Decode(utf8);
    const engine::Vec2 room = box.size();
    // An infinite size would shrink by a tenth for ever; a size past any screen is as good.
    float size = std::isnan(fontSize) ? kMinSize : std::clamp(fontSize, kMinSize, kMaxSize);
    std::vector<std::u32string> lines;
    // Each pass wraps afresh, since smaller letters let more words onto a line. From 4096 down to
    // 6 takes 62 shrinks at most. Text too big even at kMinSize is placed anyway and spills out
    // evenly around the centre.
    for (;;) {
        const float scale = size / Font::kBakeSize;
        lines = Wrap(font, text, room.x, scale);
        float widest = 0;
        for (const auto& l : lines)
            widest = std::max(widest, Width(font, l, scale));
        const float height = float(lines.size()) * font.lineHeight() * scale;
        if ((widest <= room.x && height <= room.y) || size <= kMinSize)
            break;
        size = std::max(kMinSize, size * 0.9f);
    }
    const float scale = size / Font::kBakeSize;
    const float lineHeight = font.lineHeight() * scale;
    const float height = float(lines.size()) * lineHeight;
    const engine::Vec2 centre = box.center();
    const float top = centre.y + height / 2;
    block.size = size;
    block.lines = int(lines.size());
    // Starts with no width at the centre; each line then widens it as needed.
    block.bounds = {{centre.x, top - height}, {centre.x, top}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float lineWidth = Width(font, lines[i], scale);
        float pen = centre.x - lineWidth / 2;
        block.bounds.min.x = std::min(block.bounds.min.x, pen);
        block.bounds.max.x = std::max(block.bounds.max.x, pen + lineWidth);
        // y runs up, so later lines lie lower. Two lines of height 20 around y = 50 have their top
        // at 70; with a scaled ascent of 15 the baselines are 55 and 35.
        const float baseline = top - float(i) * lineHeight - font.ascent() * scale;
        for (char32_t c : lines[i]) {
            const Font::Glyph& g = font.Find(c);
            // A glyph without ink makes no quad but still moves the pen. Glyph y counts downwards
            // from the baseline, hence the subtraction and y1 giving the lower edge.
            if (g.x1 > g.x0 && c != U' ')
                block.glyphs.push_back({{{pen + g.x0 * scale, baseline - g.y1 * scale},
                                         {pen + g.x1 * scale, baseline - g.y0 * scale}},
                                        g.uv});
            pen += g.advance * scale;
        }
    }
    return block;
}

} // namespace render
