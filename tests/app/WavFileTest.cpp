// The WAV header check that check-content makes without the sound library: what the player
// converts passes, and each way a header is broken or unplayable is named.
#include "app/WavFile.h"
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

// Appends the lowest byte first, the order WAV uses: 22050 is 0x5622, so in four bytes it becomes
// 22 56 00 00.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// The stored size leaves out the padding byte that brings an odd body to an even length. The body
// "odd" is stored as size 3 but takes up 4 bytes, and a reader that forgets the pad misses the
// next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put(s, std::uint32_t(body.size()), 4);
    return s + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// Builds the 16 bytes of a plain format chunk. The last rate and the block size are derived:
// 16-bit stereo at 22050 gives 88200 bytes a second in blocks of 4.
std::string Format(std::uint32_t tag, std::uint32_t channels, std::uint32_t bits,
                   std::uint32_t rate = 22050) {
    std::string f;
    Put(f, tag, 2);
    Put(f, channels, 2);
    Put(f, rate, 4);
    Put(f, rate * channels * bits / 8, 4);
    Put(f, channels * bits / 8, 2);
    Put(f, bits, 2);
    return f;
}

// The outer size counts the four letters of WAVE as well as the chunks, hence the + 4; with no
// chunks it is 4.
std::string Wave(const std::string& chunks) {
    std::string s = "RIFF";
    Put(s, std::uint32_t(chunks.size() + 4), 4);
    return s + "WAVE" + chunks;
}

TEST(WavFile, PlayableFormatsPassAndBrokenOnesAreNamed) {
    const std::string data = Chunk("data", std::string(8, '\0'));
    // Tag 0xFFFE says that the real format stands in the first two bytes of the sub-format, here
    // 1. The 22 extra bytes are 2 + 4 + 16, the last being those two bytes and 14 zeros.
    std::string extensible = Format(0xFFFE, 2, 16);
    Put(extensible, 22, 2); // extra bytes: valid bits, channel mask, sub-format
    Put(extensible, 16, 2);
    Put(extensible, 3, 4);
    Put(extensible, 1, 2);
    extensible += std::string(14, '\0');
    // A whole, playable file; its case below drops the last 4 bytes, so the data chunk promises 8
    // and holds 4.
    const std::string cut = Wave(Chunk("fmt ", Format(1, 1, 16)) + data);
    const struct {
        const char* what;
        std::string bytes;
        const char* says; // empty: plays
    } cases[] = {
        {"16-bit mono", Wave(Chunk("fmt ", Format(1, 1, 16)) + data), ""},
        {"8-bit stereo after a list chunk",
         Wave(Chunk("fmt ", Format(1, 2, 8)) + Chunk("LIST", "odd") + data), ""},
        {"32-bit float", Wave(Chunk("fmt ", Format(3, 2, 32)) + data), ""},
        {"extensible 16-bit", Wave(Chunk("fmt ", extensible) + data), ""},
        {"empty file", "", "does not start as a RIFF WAVE file does"},
        {"not a wave", "RIFF\4\4\4\4AVI LIST", "does not start as a RIFF WAVE file does"},
        {"no format", Wave(data), "its sound data comes before its format"},
        {"no data", Wave(Chunk("fmt ", Format(1, 1, 16))), "it holds no sound data"},
        {"header only", Wave(""), "it has no format chunk"},
        {"cut short", cut.substr(0, cut.size() - 4), "'data' chunk of 8 bytes breaks off"},
        {"compressed", Wave(Chunk("fmt ", Format(2, 1, 4)) + data), "format 2, 4 bits"},
        {"64-bit float", Wave(Chunk("fmt ", Format(3, 1, 64)) + data), "format 3, 64 bits"},
        {"no channels", Wave(Chunk("fmt ", Format(1, 0, 16)) + data), "0 channels"},
        {"nine channels", Wave(Chunk("fmt ", Format(1, 9, 16)) + data), "9 channels"},
        {"rate 0", Wave(Chunk("fmt ", Format(1, 1, 16, 0)) + data), "a sample rate of 0"},
        {"short format", Wave(Chunk("fmt ", std::string("\1\0\1\0", 4))),
         "format chunk is 4 bytes"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so no case depends on an earlier one.
        WriteText(dir / "clip.wav", c.bytes);
        const std::optional<std::string> problem = WavFile::Problem(dir / "clip.wav");
        // A playable file gives an empty optional. The streamed *problem is evaluated only if the
        // expectation fails, which is when there is a value to print.
        if (*c.says == '\0') {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        // Ends the test when nothing was reported, since the lines below read the value.
        ASSERT_TRUE(problem);
        // The fixed opening must stand at the very start, while the particular fault may come
        // anywhere in the message.
        EXPECT_EQ(problem->rfind("not a readable WAV: ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
    // A file that cannot be opened counts as a problem too; its wording is left open.
    EXPECT_TRUE(WavFile::Problem(dir / "missing.wav"));
}

} // namespace
