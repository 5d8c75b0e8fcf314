/*
 * Parses a WAV file held in memory, checks it and decodes it to interleaved floats. The
 * constructor walks the chunks, has ReadFormat fill the format fields, and then CheckData works
 * out frames_ from them and from the data's size. Samples relies on those checks: it computes byte
 * positions and table indices without testing them again, so a format admitted in ReadFormat needs
 * matching rules in CheckData and Samples. Faults are thrown as WavError, which Problem turns into
 * text.
 */
#include "engine/WavFile.h"

#include "engine/WholeFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

namespace {

// Values of tag_. kExtensible is only a wrapper, which ReadFormat replaces with the tag it holds.
constexpr std::uint16_t kPcm = 1, kFloat = 3, kAdpcm = 0x11, kExtensible = 0xFFFE;

// Step sizes by index, growing by about a tenth per entry over most of the table. An index must
// stay within 0 to 88: CheckData refuses a larger one in a block header, and Step clamps its own.
constexpr std::array<int, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Looked up by a nibble's low three bits: small differences (0 to 3) make the next step one entry
// finer, large ones make it 2 to 8 entries coarser.
constexpr std::array<int, 8> kIndexShift = {-1, -1, -1, -1, 2, 4, 6, 8};

// Reads a little-endian number of up to four bytes, highest byte first: 34 12 gives 0x1234. The
// caller makes sure that the bytes exist.
std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// One channel's decoder state; a block's header sets it, each nibble steps it.
struct Adpcm {
    int predictor = 0;
    int index = 0;

    // Bit 3 of the nibble is the sign; bits 2, 1 and 0 add the whole, half and quarter step to a
    // fixed eighth. At index 8 the step is 16, so nibble 5 adds 2 + 16 + 4 = 22 and moves the
    // index to 12.
    int Step(int nibble) {
        const int step = kSteps[std::size_t(index)];
        int diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        // Held to the 16-bit range so that a loud passage saturates; every later sample builds on
        // this value.
        predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexShift[std::size_t(nibble & 7)], 0, 88);
        return predictor;
    }
};

} // namespace

WavFile::WavFile(std::vector<std::uint8_t> bytes) : b_(std::move(bytes)) {
    // The size test comes first, as both comparisons read within these 12 bytes. The length field
    // at byte 4 is not consulted.
    if (b_.size() < 12 || std::memcmp(b_.data(), "RIFF", 4) != 0 ||
        std::memcmp(b_.data() + 8, "WAVE", 4) != 0)
        throw WavError("it does not start as a RIFF WAVE file does");
    bool format = false, data = false;
    // Needs a whole 8-byte chunk header; fewer bytes left over at the end are ignored.
    for (std::size_t at = 12; at + 8 <= b_.size();) {
        const std::string id(b_.begin() + std::ptrdiff_t(at), b_.begin() + std::ptrdiff_t(at + 4));
        const std::uint32_t size = Little(b_, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap.
        if (size > b_.size() - body)
            throw WavError("its '" + id + "' chunk of " + std::to_string(size) +
                           " bytes breaks off at byte " + std::to_string(b_.size()));
        if (id == "fmt ") {
            ReadFormat(body, size);
            format = true;
        } else if (id == "fact" && size >= 4) {
            // Stored for any format, though only ADPCM uses it. It may stand after the sound data,
            // because CheckData waits for the end of the walk.
            declaredFrames_ = Little(b_, body, 4);
        } else if (id == "data" && !data) {
            // Only the first data chunk counts; later ones are stepped over.
            if (!format)
                throw WavError("its sound data comes before its format");
            data_ = body;
            dataSize_ = size;
            data = true;
        }
        // A last chunk of odd size without its pad byte puts this one past the end, which simply
        // ends the loop.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!format)
        throw WavError("it has no format chunk");
    if (!data)
        throw WavError("it holds no sound data");
    CheckData();
}

WavFile WavFile::Read(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (std::optional<FileFault> fault = WholeFile::Read(file, kLargestFile, bytes))
        throw WavError(fault->kind == FileFault::Kind::Missing ? "it does not open"
                                                               : fault->Describe());
    return WavFile(std::move(bytes));
}

std::optional<std::string> WavFile::Problem(const std::filesystem::path& file) {
    try {
        // The object is thrown away: constructing it runs all the checks, so nothing need be
        // decoded.
        Read(file);
        return std::nullopt;
    } catch (const WavError& e) {
        return std::string(e.what());
    }
}

std::optional<std::string> WavFile::Problem(std::vector<std::uint8_t> bytes) {
    try {
        WavFile{std::move(bytes)};
        return std::nullopt;
    } catch (const WavError& e) {
        return std::string(e.what());
    }
}

void WavFile::ReadFormat(std::size_t at, std::uint32_t size) {
    // The fields read below end at byte 16; the caller has already made sure that size bytes are
    // there.
    if (size < 16)
        throw WavError("its format chunk is " + std::to_string(size) + " bytes, not at least 16");
    tag_ = std::uint16_t(Little(b_, at, 2));
    const std::uint32_t channels = Little(b_, at + 2, 2);
    rate_ = Little(b_, at + 4, 4);
    align_ = Little(b_, at + 12, 2);
    bits_ = Little(b_, at + 14, 2);
    if (tag_ == kExtensible) {
        // The inner tag then goes through the same tests as a plain one, so a wrapped unsupported
        // format is still refused.
        if (size < 40)
            throw WavError("its extensible format chunk is too short");
        tag_ = std::uint16_t(Little(b_, at + 24, 2)); // the sub-format's first two bytes
    }
    const bool pcm = tag_ == kPcm && (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
    const bool flt = tag_ == kFloat && bits_ == 32;
    const bool adpcm = tag_ == kAdpcm && bits_ == 4;
    if (!pcm && !flt && !adpcm)
        throw WavError("its samples (format " + std::to_string(tag_) + ", " +
                       std::to_string(bits_) +
                       " bits) are neither 8- to 32-bit samples nor 4-bit IMA ADPCM");
    if (channels < 1 || channels > 8)
        throw WavError(std::to_string(channels) + " channels, not 1 to 8");
    channels_ = int(channels);
    if (rate_ == 0)
        throw WavError("a sample rate of 0");
    if (!adpcm) {
        // 16-bit stereo must give 2 * 16 / 8 = 4. This also rules out an align_ of 0, by which
        // CheckData divides.
        if (align_ != channels * bits_ / 8)
            throw WavError("a block of " + std::to_string(align_) + " bytes for " +
                           std::to_string(channels) + " channels of " + std::to_string(bits_) +
                           " bits");
        return;
    }
    // A block: per channel a 4-byte header (a sample and a step index), then per channel
    // 4 bytes of 8 nibbles in turn.
    if (size < 20)
        throw WavError("its ADPCM format chunk is " + std::to_string(size) +
                       " bytes, too short to say how many samples a block holds");
    const std::uint32_t header = 4 * channels;
    if (align_ <= header || align_ % header != 0)
        throw WavError("ADPCM blocks of " + std::to_string(align_) + " bytes for " +
                       std::to_string(channels) + " channels, not a multiple of " +
                       std::to_string(header) + " above it");
    // Two samples per byte after the headers, plus the one in the header: a mono block of 256
    // bytes holds (256 - 4) * 2 + 1 = 505.
    blockFrames_ = (align_ - header) * 2 / channels + 1;
    if (const std::uint32_t said = Little(b_, at + 18, 2); said != blockFrames_)
        throw WavError("its ADPCM blocks of " + std::to_string(align_) + " bytes hold " +
                       std::to_string(blockFrames_) + " samples, not " + std::to_string(said));
}

void WavFile::CheckData() {
    if (tag_ != kAdpcm) {
        if (dataSize_ % align_ != 0)
            throw WavError("its sound data of " + std::to_string(dataSize_) +
                           " bytes is not a whole number of " + std::to_string(align_) +
                           "-byte frames");
        frames_ = dataSize_ / align_;
        return;
    }
    // A short last block holds whole headers, then whole bytes of one channel's nibbles or
    // whole groups of every channel's.
    const std::size_t header = 4 * std::size_t(channels_), rest = dataSize_ % align_;
    // Mono may stop after any byte; with more channels the data takes turns in 4-byte runs, so
    // only a full round gives each channel equally many samples.
    const std::size_t unit = channels_ == 1 ? 1 : header;
    if (rest != 0 && (rest < header || (rest - header) % unit != 0))
        throw WavError("its ADPCM data of " + std::to_string(dataSize_) +
                       " bytes ends partway through " +
                       (rest < header ? std::string("a block's header")
                                      : "a group of " + std::to_string(header) + " bytes"));
    // Mono, 256-byte blocks, 600 bytes of data: two whole blocks give 1010, and the remaining 88
    // bytes give 84 * 2 + 1 = 169, so 1179 in all.
    const std::size_t held = dataSize_ / align_ * blockFrames_ +
                             (rest ? (rest - header) * 2 / std::size_t(channels_) + 1 : 0);
    // The declared count may be lower, which leaves out filler at the end of the last block; a
    // higher one is refused.
    frames_ = declaredFrames_.value_or(std::uint32_t(held));
    if (frames_ > held)
        throw WavError("it has " + std::to_string(frames_) + " samples a channel, but its data" +
                       " breaks off after " + std::to_string(held));
    // Covers just the blocks that Samples will decode. The index is the third byte of each
    // channel's header.
    for (std::size_t block = 0; block * blockFrames_ < frames_; ++block)
        for (std::size_t c = 0; c < std::size_t(channels_); ++c) {
            const std::size_t at = data_ + block * align_ + 4 * c + 2;
            if (b_[at] > 88)
                throw WavError("the ADPCM block at byte " + std::to_string(at - 2) +
                               " has a step index of " + std::to_string(b_[at]) + ", not 0 to 88");
        }
}

std::vector<float> WavFile::Samples() const {
    const std::size_t channels = std::size_t(channels_);
    std::vector<float> out(frames_ * channels);
    if (tag_ == kAdpcm) {
        std::vector<Adpcm> state(channels);
        // f0 is the first frame of a block. Each header sets the state afresh, so no block depends
        // on the one before.
        for (std::size_t f0 = 0; f0 < frames_; f0 += blockFrames_) {
            const std::size_t base = data_ + f0 / blockFrames_ * align_;
            // Cuts the last block short at frames_.
            const std::size_t n = std::min<std::size_t>(blockFrames_, frames_ - f0);
            for (std::size_t c = 0; c < channels; ++c) {
                // The cast restores the sign: 0xFFFF becomes -1. This sample is itself the block's
                // first frame, so the nibbles start at the second.
                state[c].predictor = std::int16_t(Little(b_, base + 4 * c, 2));
                state[c].index = b_[base + 4 * c + 2];
                out[f0 * channels + c] = float(state[c].predictor) / 32768.0f;
            }
            for (std::size_t j = 1; j < n; ++j) {
                const std::size_t k = j - 1; // the nibble's place after the headers
                for (std::size_t c = 0; c < channels; ++c) {
                    // Skips the headers, then whole rounds of 8 nibbles per channel, then the runs
                    // of earlier channels. Stereo, k = 11, c = 1: 8 * (1 + 1) + 4 + 1 = byte 21 of
                    // the block.
                    const std::uint8_t byte =
                        b_[base + 4 * channels * (1 + k / 8) + 4 * c + k % 8 / 2];
                    // The low nibble comes first in time, so k = 11 takes the high one.
                    const int nibble = k % 2 ? byte >> 4 : byte & 0xF;
                    out[(f0 + j) * channels + c] = float(state[c].Step(nibble)) / 32768.0f;
                }
            }
        }
        return out;
    }
    const std::size_t width = bits_ / 8;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = data_ + i * width;
        if (tag_ == kFloat) {
            const std::uint32_t v = Little(b_, at, 4);
            float x = 0;
            std::memcpy(&x, &v, sizeof v);
            // Clamping would let a NaN through, so anything not finite becomes silence.
            out[i] = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
        } else if (width == 1) {
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives just under
            // 1.
            out[i] = float(int(b_[at]) - 128) / 128.0f;
        } else {
            // The sample in the top bits of 32, so that one scale serves every width.
            const std::uint32_t v = Little(b_, at, int(width)) << (32 - 8 * width);
            // The signed cast takes the sign from the top bit: 16-bit 0x4000 becomes 0x40000000
            // and gives 0.5, while 0x8000 gives -1.
            out[i] = float(double(std::int32_t(v)) / 2147483648.0);
        }
    }
    return out;
}

} // namespace engine
