// Labels fit their boxes: centred, wrapped at spaces, made smaller only when they must be.
#include "render/TextLayout.h"
#include "render/Atlas.h"
#include "render/Font.h"
#include "render/RenderError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using engine::Rect;
using render::TextLayout;

namespace {

const render::Font& TheFont() {
    static render::Atlas atlas; // filled on the CPU only; nothing here needs a GL context
    static render::Font font(render::Font::kDefaultFile, atlas);
    return font;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - 0.01f && inner.min.y >= outer.min.y - 0.01f &&
           inner.max.x <= outer.max.x + 0.01f && inner.max.y <= outer.max.y + 0.01f;
}

TEST(TextLayout, LabelsFitTheirBoxes) {
    const struct {
        const char* text;
        Rect box;
        float size;
        int lines;
        bool shrinks;
    } cases[] = {
        {"Loading...", {{-400, -60}, {400, 60}}, 64, 1, false},
        {"End Turn", {{-100, -40}, {100, 40}}, 64, 1, true}, // too wide for one line at 64
        {"Secure the loot and go home", {{-200, -100}, {200, 100}}, 40, 2, false},
        {"One\nTwo\nThree", {{-300, -200}, {300, 200}}, 40, 3, false},
        {"Supercalifragilistic", {{-50, -50}, {50, 50}}, 40, 1, true},
        {"Héllo wörld", {{-300, -50}, {300, 50}}, 40, 1, false},
    };
    for (const auto& c : cases) {
        const render::TextBlock block = TextLayout::Place(TheFont(), c.text, c.box, c.size);
        EXPECT_EQ(block.lines, c.lines) << c.text;
        EXPECT_EQ(block.size < c.size, c.shrinks) << c.text << " at " << block.size;
        EXPECT_TRUE(Inside(block.bounds, c.box)) << c.text;
        for (const render::PlacedGlyph& g : block.glyphs)
            EXPECT_TRUE(Inside(g.quad, c.box)) << c.text;
        // Centred across the box.
        EXPECT_NEAR(block.bounds.min.x - c.box.min.x, c.box.max.x - block.bounds.max.x, 1)
            << c.text;
    }
}

TEST(TextLayout, BrokenTextAndEmptyBoxesDoNotBreakIt) {
    // Bytes that are not UTF-8 show as '?', and a box with no room gets the smallest size.
    EXPECT_EQ(TextLayout::Decode("a\xff"
                                 "b\xe2\x82"),
              U"a?b??");
    EXPECT_EQ(TextLayout::Decode("\xe2\x82\xac"), U"\u20ac");
    const render::TextBlock block = TextLayout::Place(TheFont(), "Anything", {{0, 0}, {0, 0}}, 40);
    EXPECT_EQ(block.size, TextLayout::kMinSize);
    EXPECT_EQ(TextLayout::Place(TheFont(), "", {{-10, -10}, {10, 10}}, 40).glyphs.size(), 0u);
    // A font size from a damaged document: infinite or not a number still fits the box.
    const Rect box{{-100, -20}, {100, 20}};
    for (const float size : {std::numeric_limits<float>::infinity(), std::nanf(""), 1e30f}) {
        SCOPED_TRACE(size);
        const render::TextBlock fitted = TextLayout::Place(TheFont(), "End Turn", box, size);
        EXPECT_TRUE(std::isfinite(fitted.size) && fitted.size >= TextLayout::kMinSize);
        EXPECT_TRUE(Inside(fitted.bounds, box));
    }
}

TEST(TextLayout, AFontThatCannotBeReadIsNamed) {
    // A folder and a FIFO in the font's place are refused at once, not read or waited on.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chimera-font-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "folder.ttf");
    ASSERT_EQ(mkfifo((dir / "fifo.ttf").c_str(), 0600), 0);
    std::ofstream(dir / "text.ttf") << "not a font";
    for (const std::filesystem::path& file :
         {std::filesystem::path("/no/such/font.ttf"), dir / "folder.ttf", dir / "fifo.ttf",
          dir / "text.ttf"}) {
        SCOPED_TRACE(file);
        render::Atlas atlas;
        try {
            render::Font font(file, atlas);
            ADD_FAILURE() << "no error";
        } catch (const render::RenderError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("font " + file.string() + ": ", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
