/*
 * Bakes a fixed range of characters into a temporary one-channel sheet, hands that sheet to the
 * atlas as a single mask, and keeps each glyph's quad, advance and atlas coordinates for Find. The
 * font must be built before the atlas is uploaded, because the atlas takes no pieces afterwards.
 */
#include "render/Font.h"

#include "engine/PersistentStore.h"
#include "render/RenderError.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <vector>

namespace render {

namespace {
constexpr int kFirst = 32;   // space
// 32 + 224 - 1 = 255 is the last code point baked.
constexpr int kCount = 224;  // up to the end of Latin-1
constexpr int kWidth = 1024; // of the glyph sheet, placed in the atlas as one piece
constexpr int kHeight = 1024;
} // namespace

Font::Font(const std::filesystem::path& file, Atlas& atlas) {
    const std::string name = "font " + file.string();
    // Read as the save is: a folder or FIFO in the font's place is refused, not waited on.
    std::vector<unsigned char> data;
    try {
        data = engine::PersistentStore::ReadFile(file);
    } catch (const engine::StoreError& e) {
        throw RenderError(name + ": cannot be read (" + e.what() + ")");
    }
    if (data.empty())
        throw RenderError(name + ": is empty");
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset))
        throw RenderError(name + ": not a TrueType font");

    std::vector<unsigned char> sheet(std::size_t(kWidth) * kHeight, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, sheet.data(), kWidth, kHeight, 0, Atlas::kPadding * 2, nullptr))
        throw RenderError(name + ": cannot start rasterising");
    const int ok =
        stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    // Ends the packing before the result is checked, so the packer's memory is freed on failure
    // too.
    stbtt_PackEnd(&pack);
    if (!ok)
        throw RenderError(name + ": its glyphs do not fit the glyph sheet");
    // Only the rows the glyphs take go into the atlas.
    int rows = 1;
    // The lowest glyph edge plus padding sets the height: an edge at row 600 keeps 604 rows.
    for (const stbtt_packedchar& p : packed)
        rows = std::max(rows, int(p.y1) + Atlas::kPadding);
    rows = std::min(rows, kHeight);
    const std::optional<UvRect> at = atlas.AddMask(sheet.data(), kWidth, rows);
    if (!at)
        throw RenderError(name + ": no room for its glyphs in the atlas");

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = ascent * scale;
    // stb_truetype reports the descent as negative below the baseline; the sign is turned so that
    // lineHeight can add it.
    descent_ = -descent * scale;
    lineGap_ = gap * scale;

    // Atlas units per sheet texel, which carry a glyph's place in the sheet over to its place in
    // the atlas.
    const float du = (at->u1 - at->u0) / kWidth, dv = (at->v1 - at->v0) / float(rows);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.uv = {at->u0 + p.x0 * du, at->v0 + p.y0 * dv, at->u0 + p.x1 * du, at->v0 + p.y1 * dv};
        g.advance = p.xadvance;
        glyphs_[char32_t(kFirst + i)] = g;
    }
}

const Font::Glyph& Font::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    // The lookup of '?' cannot throw, as its code 63 lies in the baked range. Only code points
    // outside 32 to 255 end up here.
    return it != glyphs_.end() ? it->second : glyphs_.at(U'?');
}

} // namespace render
