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
