// The content's pictures: read into the atlas by their path; a broken or oversized one is named
// and left out, the rest still load.
#include "render/Pictures.h"
#include "render/Atlas.h"
#include "window/WindowFixture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace window_test;

namespace {

void WritePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4, 200);
    ASSERT_TRUE(stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4));
}

// A PNG of only its signature and header, claiming the given size.
void WritePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    std::ofstream out(file, std::ios::binary);
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.put(char((v >> shift) & 0xff));
    };
    out.write("\x89PNG\r\n\x1a\n", 8);
    be32(13);
    out.write("IHDR", 4);
    be32(w);
    be32(h);
    out.write("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    be32(0);                              // the checksum, which the reader skips
}

TEST(Pictures, OneLargerThanTheAtlasIsRefusedByItsHeaderBeforeDecoding) {
    TempDir dir("pictures-large");
    WritePngHeader(dir.path() / "vast.png", 12000, 12000);
    render::Atlas atlas;
    std::vector<std::string> warnings;
    render::Pictures pictures(dir.path(), atlas,
                              [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(pictures.size(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("vast.png: 12000x12000 is larger than the atlas"), std::string::npos)
        << warnings[0];
}

TEST(Pictures, ReadByTheirPathAndBrokenOnesNamedAndLeftOut) {
    TempDir dir("pictures");
    WritePng(dir.path() / "icons/items/good.png", 16, 16);
    WritePng(dir.path() / "icons/skills/good.png", 8, 8); // same file name, another path
    WritePng(dir.path() / "huge.png", render::Atlas::kSize + 1, 4);
    std::ofstream(dir.path() / "icons/broken.png") << "not a picture";
    std::ofstream(dir.path() / "notes.txt") << "not a picture either, and not looked at";

    render::Atlas atlas; // on the CPU until uploaded: no GL context needed
    std::vector<std::string> warnings;
    render::Pictures pictures(dir.path(), atlas,
                              [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures.Find("icons/items/good"), nullptr);
    EXPECT_NE(pictures.Find("icons/skills/good"), nullptr);
    EXPECT_EQ(pictures.Find("icons/broken"), nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("huge.png"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("icons/broken.png"), std::string::npos) << warnings[1];
    // A folder that is not there has no pictures and says nothing.
    render::Pictures none(dir.path() / "missing", atlas,
                          [&](const std::string& w) { ADD_FAILURE() << w; });
    EXPECT_EQ(none.size(), 0u);
}

// Every string of a content document that names a picture: an image's sprite, a raw image's
// texture, and every "icons/..." (item types and skills name theirs so).
void PictureNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            if ((key == "sprite" || key == "texture") && value.is_string() &&
                !value.get<std::string>().empty())
                out.insert(value.get<std::string>());
    }
    if (j.is_string() && j.get<std::string>().rfind("icons/", 0) == 0)
        out.insert(j.get<std::string>());
    else if (j.is_structured())
        for (const auto& item : j)
            PictureNames(item, out);
}

TEST(Pictures, EveryPictureTheContentNamesIsThere) {
    render::Atlas atlas;
    render::Pictures pictures(CHIMERA_CONTENT_DIR, atlas,
                              [](const std::string& w) { ADD_FAILURE() << w; });
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CHIMERA_CONTENT_DIR))
        if (entry.path().extension() == ".json")
            PictureNames(nlohmann::json::parse(std::ifstream(entry.path())), names);
    EXPECT_GE(names.size(), 20u); // items, skills, signs, effects, buttons and cards
    for (const std::string& name : names)
        EXPECT_NE(pictures.Find(name), nullptr) << name;
}

} // namespace
