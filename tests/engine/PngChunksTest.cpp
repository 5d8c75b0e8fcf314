/*
 * Checks a PNG test that works on raw bytes and answers with a description of the problem, or
 * nullopt when it finds none. The damage cases start from a fresh copy of one shipped picture,
 * change its bytes and compare how the answer begins. The remaining tests cover the untouched
 * picture, the size limit and a path that cannot be opened.
 */
#include "engine/content/PngChunks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::content::PngProblem;

// A shipped picture: the signature, IHDR at byte 8, its one IDAT at byte 33, and IEND.
std::vector<std::uint8_t> Shipped() {
    std::ifstream in(CHIMERA_CONTENT_DIR "/icons/skills/strike.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::optional<std::string> Problem(const std::vector<std::uint8_t>& b, int largest = 2048) {
    return PngProblem(b.data(), b.size(), largest);
}

// The signature takes 8 bytes, then IHDR's length and type take 4 each, so the width starts at 16.
// IHDR is 4 + 4 + 13 + 4 = 25 bytes long, which puts the next chunk at 8 + 25 = 33.
constexpr std::size_t kIhdrWidth = 16, kIdat = 33;

TEST(PngChunks, AShippedPictureIsWhole) {
    const std::vector<std::uint8_t> whole = Shipped();
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(Problem(whole), std::nullopt);
}

TEST(PngChunks, DamageIsFoundWithoutDecoding) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* expected;
    };
    // The last 12 bytes are IEND, which has no data: length, type and CRC. Offset kIdat + 20 is
    // past IDAT's 8 bytes of length and type, so it changes data and leaves the structure whole.
    // Lengths are big-endian, so 0x7F in the first byte claims over two billion bytes.
    const std::vector<Case> cases = {
        {"an empty file", [](auto& b) { b.clear(); }, "not a readable PNG: no PNG signature"},
        {"cut inside the image data", [](auto& b) { b.resize(60); },
         "not a readable PNG: chunk IDAT at byte 33 runs past the end"},
        {"cut before IEND", [](auto& b) { b.resize(b.size() - 12); },
         "not a readable PNG: cut short after byte"},
        {"a byte of the pixels changed", [](auto& b) { b[kIdat + 20] ^= 0x40; },
         "not a readable PNG: chunk IDAT at byte 33 fails its CRC"},
        {"a chunk length past the end", [](auto& b) { b[kIdat] = 0x7F; },
         "not a readable PNG: chunk IDAT at byte 33 runs past the end"},
        {"the width changed", [](auto& b) { b[kIhdrWidth + 3] ^= 1; },
         "not a readable PNG: chunk IHDR at byte 8 fails its CRC"},
        {"no header chunk first", [](auto& b) { b.erase(b.begin() + 8, b.begin() + kIdat); },
         "not a readable PNG: does not start with an IHDR chunk"},
        {"no image data", [](auto& b) { b.erase(b.begin() + kIdat, b.end() - 12); },
         "not a readable PNG: no image data (IDAT chunk)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> b = Shipped();
        c.damage(b);
        const std::optional<std::string> problem = Problem(b);
        ASSERT_TRUE(problem);
        // Matches the start of the message, so a case can leave off what depends on the picture's
        // size, such as the byte where it was cut.
        EXPECT_EQ(problem->rfind(c.expected, 0), 0u) << *problem;
    }
}

TEST(PngChunks, APictureLargerThanTheAtlasIsRefusedFromItsHeader) {
    const std::optional<std::string> problem = Problem(Shipped(), 8);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("is larger than the atlas (8 pixels a side)"), std::string::npos)
        << *problem;
}

TEST(PngChunks, AFileThatCannotBeReadSaysSo) {
    EXPECT_EQ(engine::content::PngFileProblem("/nonexistent/x.png", 2048), "cannot be read");
}

} // namespace
