/*
 * Reads a whole WAV file into memory and walks its chunks up to the sound data, answering with the
 * first problem met or with nothing. Problem checks the RIFF header and that each chunk fits in
 * the file; FormatProblem then judges the format chunk and relies on that check for its reads. The
 * samples themselves are not examined, nor is whatever follows the data chunk's header.
 */
#include "app/WavFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Puts the last byte highest: 44 AC 00 00 in hex gives 0xAC44, or 44100. It checks no bounds, so
// the caller must know that the bytes are there, and at most 4 fit the result.
std::uint32_t Little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

std::optional<std::string> FormatProblem(const std::vector<unsigned char>& b, std::size_t at,
                                         std::uint32_t size) {
    if (size < 16)
        return "its format chunk is " + std::to_string(size) + " bytes, not at least 16";
    std::uint16_t tag = std::uint16_t(Little(b, at, 2));
    const std::uint32_t channels = Little(b, at + 2, 2), rate = Little(b, at + 4, 4);
    const std::uint32_t align = Little(b, at + 12, 2), bits = Little(b, at + 14, 2);
    if (tag == kExtensible) {
        // The sub-format is read at offset 24, beyond the 16 bytes that a plain format chunk is
        // sure to have.
        if (size < 40)
            return std::string("its extensible format chunk is too short");
        tag = std::uint16_t(Little(b, at + 24, 2)); // the sub-format's first two bytes
    }
    const bool pcm = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = tag == kFloat && bits == 32;
    if (!pcm && !flt)
        return "its samples (format " + std::to_string(tag) + ", " + std::to_string(bits) +
               " bits) are not uncompressed 8-, 16-, 24- or 32-bit samples";
    if (channels < 1 || channels > 8)
        return std::to_string(channels) + " channels, not 1 to 8";
    if (rate == 0)
        return std::string("a sample rate of 0");
    // A block is one sample for every channel: 2 channels of 16 bits need 2 * 16 / 8 = 4 bytes.
    if (align != channels * bits / 8)
        return "a block of " + std::to_string(align) + " bytes for " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits";
    return std::nullopt;
}

} // namespace

std::optional<std::string> WavFile::Problem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::string("not a readable WAV: it does not open");
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    const auto fail = [](const std::string& why) { return "not a readable WAV: " + why; };
    // The size test comes first because the comparisons after it read the first 12 bytes.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return fail("it does not start as a RIFF WAVE file does");
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + 4));
        const std::uint32_t size = Little(b, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
        // body + size could where std::size_t has 32 bits.
        if (size > b.size() - body)
            return fail("its '" + id + "' chunk of " + std::to_string(size) +
                        " bytes breaks off at byte " + std::to_string(b.size()));
        if (id == "fmt ") {
            if (std::optional<std::string> problem = FormatProblem(b, body, size))
                return fail(*problem);
            format = true;
        } else if (id == "data") {
            if (!format)
                return fail("its sound data comes before its format");
            return std::nullopt;
        }
        // A chunk at 12 with 5 bytes has its body at 20, so the next begins at 26, not 25.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return fail(format ? "it holds no sound data" : "it has no format chunk");
}
