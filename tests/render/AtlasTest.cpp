// The atlas texture is as tall as what it holds: every piece the font and the pictures place
// lies inside it once v is stretched as the renderer stretches it.
#include "render/Atlas.h"
#include "render/Font.h"
#include "render/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

void ExpectInside(const render::Atlas& atlas, const render::UvRect& r, const std::string& what) {
    const float s = atlas.vScale();
    EXPECT_GE(r.v0 * s, 0.0f) << what;
    EXPECT_LE(r.v1 * s, 1.0f) << what;
    EXPECT_LE(r.u1, 1.0f) << what;
}

TEST(Atlas, IsAsTallAsItsPiecesInWholeBands) {
    render::Atlas small;
    const std::vector<unsigned char> block(100 * 100 * 4, 255);
    ASSERT_TRUE(small.Add(block.data(), 100, 100));
    // The white block's row and this piece's are one shelf: 4 + 100 + 4 rows, in a band of 64.
    EXPECT_EQ(small.height(), 128);

    render::Atlas atlas;
    const render::Font font(render::Font::kDefaultFile, atlas);
    const render::Pictures pictures(CHIMERA_CONTENT_DIR, atlas,
                                    [](const std::string& warning) { ADD_FAILURE() << warning; });
    EXPECT_LT(atlas.height(), render::Atlas::kSize);
    EXPECT_EQ(atlas.height() % 64, 0);
    for (char32_t c = U' '; c <= U'\u00ff'; ++c)
        ExpectInside(atlas, font.Find(c).uv, "glyph " + std::to_string(c));
    const std::filesystem::path content(CHIMERA_CONTENT_DIR);
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".png")
            continue;
        std::filesystem::path name = entry.path().lexically_relative(content);
        name.replace_extension();
        const render::UvRect* at = pictures.Find(name.generic_string());
        ASSERT_TRUE(at) << name;
        ExpectInside(atlas, *at, name.generic_string());
        ++found;
    }
    EXPECT_EQ(found, pictures.size());
}

} // namespace
