// The sound clip reader: what plays is decoded to the samples its encoder expects, and each way
// a file is broken or unplayable is named before anything plays.
#include "engine/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `bytes` bytes of v, least significant first, as RIFF stores numbers: Put(s,
// 0x8000, 2) adds 00 then 80. Higher bytes are dropped silently, and `bytes` may be at most 4,
// since a shift by 32 is undefined.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// An odd body is followed by a zero byte that the size field leaves out, so the next chunk starts
// at an even offset: "LIST" with "odd" says 3 but takes 4 + 4 + 3 + 1 = 12 bytes. The id must be
// four characters long.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put(s, std::uint32_t(body.size()), 4);
    return s + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// The 16-byte format body, with byte rate and frame size derived from the rest: 2 channels of 16
// bits at 22050 give 88200 and 4. Nothing is checked, so the cases can ask for 0 channels or a
// rate of 0.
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

// An IMA ADPCM format chunk: blocks of `align` bytes said to hold `frames` samples.
std::string AdpcmFormat(std::uint32_t channels, std::uint32_t align, std::uint32_t frames) {
    std::string f;
    Put(f, 0x11, 2);
    Put(f, channels, 2);
    Put(f, 22050, 4);
    // The byte rate stays the same for each channel count and block size; the mono and the stereo
    // clips built with it are both expected to play.
    Put(f, 11100, 4);
    Put(f, align, 2);
    Put(f, 4, 2);
    // Two more bytes follow the 16 common ones: the sample count of a block, which makes the body
    // 20 bytes long.
    Put(f, 2, 2);
    Put(f, frames, 2);
    return f;
}

std::string Fact(std::uint32_t frames) {
    std::string f;
    Put(f, frames, 4);
    return Chunk("fact", f);
}

// The RIFF size counts the "WAVE" tag as well as the chunks, hence the 4. The first chunk
// therefore starts at byte 12.
std::string Wave(const std::string& chunks) {
    std::string s = "RIFF";
    Put(s, std::uint32_t(chunks.size() + 4), 4);
    return s + "WAVE" + chunks;
}

Bytes Of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A file that does not open gives no bytes, which the WavFile constructor then refuses as an empty
// file.
Bytes FileBytes(const std::string& name) {
    std::ifstream in(std::string(CHIMERA_SOURCE_DIR) + "/tests/engine/data/sound/" + name,
                     std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

// Each case is a whole file built in memory. The constructor does the checking, so a case either
// constructs or throws a WavError whose text must contain `says`.
TEST(WavFile, PlayableFormatsPassAndBrokenOnesAreNamed) {
    // Eight bytes are a whole number of frames in each playable PCM and float case: 4 of 16-bit
    // mono or 8-bit stereo, 1 of stereo float.
    const std::string data = Chunk("data", std::string(8, '\0'));
    std::string extensible = Format(0xFFFE, 2, 16);
    Put(extensible, 22, 2); // extra bytes: valid bits, channel mask, sub-format
    Put(extensible, 16, 2);
    Put(extensible, 3, 4);
    // The 16-byte sub-format opens with the real format tag, here 1 for PCM; the 14 zeros below
    // fill the rest, so the extra part comes to 2 + 4 + 16 = 22 bytes.
    Put(extensible, 1, 2);
    extensible += std::string(14, '\0');
    // Losing 4 bytes leaves a data chunk that still claims 8 bytes but holds only 4.
    const std::string cut = Wave(Chunk("fmt ", Format(1, 1, 16)) + data);
    // One mono ADPCM block of 8 bytes: a header, then 8 nibbles, 9 samples in all.
    const std::string block = std::string(8, '\0');
    std::string badIndex = block;
    // Byte 2 of a block's header is its step index, and 89 is the first value past the end of the
    // range. The case puts this block second: 12 + 28 of format + 12 of count + 8 of data header +
    // 8 of good block = byte 68.
    badIndex[2] = char(89);
    const std::string adpcm = Chunk("fmt ", AdpcmFormat(1, 8, 9));
    // ADPCM counts follow from the bytes: a whole block gives 9 samples and a bare 4-byte header 1
    // more, hence Fact(10). The stereo data of 28 bytes is one block of 16, then 8 of headers and
    // only half a group of 8.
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
        {"ADPCM, a block and a header",
         Wave(adpcm + Fact(10) + Chunk("data", block + std::string(4, '\0'))), ""},
        {"ADPCM without a count", Wave(adpcm + Chunk("data", block)), ""},
        {"empty file", "", "does not start as a RIFF WAVE file does"},
        {"not a wave", "RIFF\4\4\4\4AVI LIST", "does not start as a RIFF WAVE file does"},
        {"no format", Wave(data), "its sound data comes before its format"},
        {"no data", Wave(Chunk("fmt ", Format(1, 1, 16))), "it holds no sound data"},
        {"header only", Wave(""), "it has no format chunk"},
        {"cut short", cut.substr(0, cut.size() - 4), "'data' chunk of 8 bytes breaks off"},
        {"a partial frame", Wave(Chunk("fmt ", Format(1, 2, 16)) + Chunk("data", "abcdef")),
         "6 bytes is not a whole number of 4-byte frames"},
        {"another codec", Wave(Chunk("fmt ", Format(2, 1, 4)) + data), "format 2, 4 bits"},
        {"64-bit float", Wave(Chunk("fmt ", Format(3, 1, 64)) + data), "format 3, 64 bits"},
        {"no channels", Wave(Chunk("fmt ", Format(1, 0, 16)) + data), "0 channels"},
        {"nine channels", Wave(Chunk("fmt ", Format(1, 9, 16)) + data), "9 channels"},
        {"rate 0", Wave(Chunk("fmt ", Format(1, 1, 16, 0)) + data), "a sample rate of 0"},
        {"short format", Wave(Chunk("fmt ", std::string("\1\0\1\0", 4))),
         "format chunk is 4 bytes"},
        {"ADPCM block count wrong",
         Wave(Chunk("fmt ", AdpcmFormat(1, 8, 10)) + Chunk("data", block)),
         "blocks of 8 bytes hold 9 samples, not 10"},
        {"ADPCM blocks not whole groups",
         Wave(Chunk("fmt ", AdpcmFormat(2, 12, 5)) + Chunk("data", block)),
         "ADPCM blocks of 12 bytes for 2 channels, not a multiple of 8"},
        {"ADPCM without its block size", Wave(Chunk("fmt ", Format(0x11, 1, 4)) + data),
         "ADPCM format chunk is 16 bytes"},
        {"ADPCM data ends inside a header", Wave(adpcm + Chunk("data", block + "ab")),
         "ADPCM data of 10 bytes ends partway through a block's header"},
        {"ADPCM data ends inside a group",
         Wave(Chunk("fmt ", AdpcmFormat(2, 16, 9)) + Chunk("data", std::string(28, '\0'))),
         "ADPCM data of 28 bytes ends partway through a group of 8 bytes"},
        {"ADPCM counts more than it holds", Wave(adpcm + Fact(11) + Chunk("data", block)),
         "11 samples a channel, but its data breaks off after 9"},
        {"ADPCM step index out of range", Wave(adpcm + Fact(18) + Chunk("data", block + badIndex)),
         "block at byte 68 has a step index of 89, not 0 to 88"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const engine::WavFile wav(Of(c.bytes));
            EXPECT_EQ(*c.says, '\0') << "plays, but should say: " << c.says;
            EXPECT_EQ(wav.Samples().size(), wav.frames() * std::size_t(wav.channels()));
        } catch (const engine::WavError& e) {
            const std::string problem = e.what();
            // An empty `says` would be found in any message, so a playable clip that throws has to
            // fail here, before the search below.
            ASSERT_NE(*c.says, '\0') << problem;
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(problem.rfind("not a readable WAV: ", 0), 0u) << problem;
            EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        }
    }
    // Problem reports a file that cannot be opened as a returned message; the test expects no
    // exception from it.
    const std::optional<std::string> missing = engine::WavFile::Problem("no/such/clip.wav");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("does not open"), std::string::npos) << *missing;
}

// Integers are divided by half their range, 8-bit ones after taking 128 away: (0xC0 - 128) / 128 =
// 0.5, and 0x200000 / 0x800000 = 0.25. These quotients are exact in a float, so the test compares
// without a tolerance.
TEST(WavFile, SamplesOfEachWidthAreScaledToOne) {
    const struct {
        std::uint32_t tag, bits, raw;
        float sample;
    } cases[] = {
        {1, 8, 0x00, -1.0f},       {1, 8, 0x80, 0.0f},        {1, 8, 0xC0, 0.5f},
        {1, 16, 0x8000, -1.0f},    {1, 16, 0x4000, 0.5f},     {1, 16, 0xFFFF, -1 / 32768.0f},
        {1, 24, 0x800000, -1.0f},  {1, 24, 0x200000, 0.25f},  {1, 32, 0xC0000000, -0.5f},
        {3, 32, 0x3F000000, 0.5f}, {3, 32, 0x40000000, 1.0f}, // floats beyond full scale clip
        {3, 32, 0x7FC00000, 0.0f},                            // and a NaN plays as silence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.raw));
        std::string sample;
        Put(sample, c.raw, int(c.bits / 8));
        const engine::WavFile wav(
            Of(Wave(Chunk("fmt ", Format(c.tag, 1, c.bits)) + Chunk("data", sample))));
        // The 8-bit and 24-bit bodies are odd and so get a pad byte; counting it as sound would
        // give two 8-bit frames here.
        ASSERT_EQ(wav.frames(), 1u);
        EXPECT_EQ(wav.Samples()[0], c.sample);
    }
}

// sweep.wav and sweep.s16 are `tools/ima_adpcm.py sweep.wav sweep.s16`: a clip over three
// whole blocks and a short one, through the step's smallest and largest sizes and clipping at
// full scale, and the 16-bit samples the encoder made it for.
TEST(WavFile, AdpcmDecodesToTheEncodersSamples) {
    const engine::WavFile wav(FileBytes("sweep.wav"));
    const Bytes expected = FileBytes("sweep.s16");
    ASSERT_EQ(wav.channels(), 1);
    ASSERT_EQ(wav.rate(), 22050);
    // Two bytes for each mono sample; this also keeps the reads from `expected` below within its
    // end.
    ASSERT_EQ(wav.frames() * 2, expected.size());
    const std::vector<float> samples = wav.Samples();
    std::size_t wrong = 0, first = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t want = 0;
        std::memcpy(&want, &expected[2 * i], 2);
        // Multiplying by 32768 undoes the scaling exactly. The counter moves only on a mismatch,
        // so `first` keeps the earliest one and the test reports once instead of for each sample.
        if (samples[i] * 32768.0f != float(want) && wrong++ == 0)
            first = i;
    }
    EXPECT_EQ(wrong, 0u) << "first at sample " << first;
}

// Two channels take turns in groups of four bytes after the block's two headers: a stereo
// block made of two mono blocks decodes to those two channels.
TEST(WavFile, AdpcmChannelsInterleaveByGroupsOfFourBytes) {
    const Bytes mono = FileBytes("sweep.wav");
    const engine::WavFile whole(mono);
    // 12 bytes of RIFF header, 28 of format chunk, 12 of count and 8 of data header make 60. The
    // check below stops the test if the clip is laid out otherwise.
    const std::size_t data = 60; // the data chunk's body, after the format and the count
    ASSERT_EQ(std::string(mono.begin() + std::ptrdiff_t(data - 8),
                          mono.begin() + std::ptrdiff_t(data - 4)),
              "data");
    std::string left(mono.begin() + std::ptrdiff_t(data),
                     mono.begin() + std::ptrdiff_t(data + 512));
    std::string right(mono.begin() + std::ptrdiff_t(data + 512),
                      mono.begin() + std::ptrdiff_t(data + 1024));
    // The two 4-byte headers come first, left then right; the loop then alternates the remaining
    // 127 groups of each block.
    std::string stereo = left.substr(0, 4) + right.substr(0, 4);
    for (std::size_t at = 4; at < 512; at += 4)
        stereo += left.substr(at, 4) + right.substr(at, 4);
    // Each channel has 512 of the 1024 bytes: 1 sample in the header and 508 * 2 nibbles, 1017 in
    // all.
    const engine::WavFile both(
        Of(Wave(Chunk("fmt ", AdpcmFormat(2, 1024, 1017)) + Chunk("data", stereo))));
    ASSERT_EQ(both.frames(), 1017u);
    const std::vector<float> one = whole.Samples(), two = both.Samples();
    for (std::size_t i = 0; i < 1017; ++i) {
        ASSERT_EQ(two[2 * i], one[i]) << "left, sample " << i;
        // The right channel was the clip's second mono block, whose samples start after the first
        // block's 1017.
        ASSERT_EQ(two[2 * i + 1], one[1017 + i]) << "right, sample " << i;
    }
}

} // namespace
