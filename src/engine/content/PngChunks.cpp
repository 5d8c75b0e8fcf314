/*
 * Checks the container of a PNG without decoding a pixel, and answers with a message for the first
 * fault found or with nothing. The file entry point reads the bytes whole and hands them to the
 * byte entry point, which walks the chunks from the signature to IEND. Each chunk must fit in the
 * remaining bytes and match its CRC before its data is interpreted. The CRC uses lookup tables
 * built on first use and shared by later calls.
 */
#include "engine/content/PngChunks.h"

#include "engine/WholeFile.h"

#include <array>
#include <cstring>
#include <vector>

namespace engine::content {

namespace {

// PNG stores its numbers high byte first: 00 00 00 0D gives 13. The casts keep a byte of 0x80 or
// more from overflowing an int when shifted by 24.
std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Eight tables: table k gives the CRC of a byte followed by k zero bytes, so that eight bytes
// are taken at a time (slicing by eight), several times faster than one at a time.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& Tables() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        // Each table carries the one before it past one more zero byte, so table k needs table k -
        // 1 complete, and table 0 before all.
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t n = 0; n < 256; ++n)
                t[k][n] = t[k - 1][n] >> 8 ^ t[0][t[k - 1][n] & 0xFF];
        return t;
    }();
    return tables;
}

// The CRC of a chunk covers its type and its data.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    const CrcTables& t = Tables();
    std::uint32_t c = 0xFFFFFFFFu;
    // The 17 bytes of an IHDR chunk (type and 13 of data) take two rounds here and leave one byte
    // for the loop below. In a round p[0] has seven bytes after it, hence table 7, and p[7] has
    // none, hence table 0; the running CRC mixes into the first four bytes only.
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t low = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                       std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        c = t[7][low & 0xFF] ^ t[6][low >> 8 & 0xFF] ^ t[5][low >> 16 & 0xFF] ^ t[4][low >> 24] ^
            t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Whether `depth` is a bit depth that PNG allows for colour type `colour`.
bool PixelFormatAllowed(int colour, int depth) {
    switch (colour) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    }
    return false;
}

} // namespace

std::optional<std::string> PngProblem(const std::uint8_t* bytes, std::size_t size, int largest) {
    const auto broken = [](const std::string& why) {
        return std::optional<std::string>("not a readable PNG: " + why);
    };
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return broken("no PNG signature");
    std::size_t at = 8;
    bool first = true, data = false;
    while (true) {
        // Twelve bytes are the least a chunk takes: length, type and CRC, four each. `at` never
        // passes `size`, so the subtraction cannot wrap.
        if (size - at < 12)
            return broken("cut short after byte " + std::to_string(at) + " (no IEND chunk)");
        const std::uint32_t length = Big32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        // Named only in a message.
        const auto chunk = [&] {
            return "chunk " + std::string(reinterpret_cast<const char*>(type), 4) + " at byte " +
                   std::to_string(at);
        };
        // Must come before the CRC, which reads as many bytes as the chunk claims to have.
        if (length > size - at - 12)
            return broken(chunk() + " runs past the end");
        const std::uint8_t* body = type + 4;
        if (Crc(type, length + 4) != Big32(body + length))
            return broken(chunk() + " fails its CRC");
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        if (first != header)
            return broken(first ? "does not start with an IHDR chunk" : "a second IHDR chunk");
        if (header) {
            if (length != 13)
                return broken("its IHDR chunk is " + std::to_string(length) + " bytes, not 13");
            const std::uint32_t w = Big32(body), h = Big32(body + 4);
            if (w == 0 || h == 0)
                return broken("it is " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
            // Worded without the "not a readable PNG" prefix, as the picture may be sound and only
            // too big.
            if (w > std::uint32_t(largest) || h > std::uint32_t(largest))
                return std::to_string(w) + "x" + std::to_string(h) + " is larger than the atlas (" +
                       std::to_string(largest) + " pixels a side)";
            if (!PixelFormatAllowed(body[9], body[8]))
                return broken("colour type " + std::to_string(body[9]) + " at " +
                              std::to_string(body[8]) + " bits is no PNG pixel format");
            if (body[10] != 0 || body[11] != 0 || body[12] > 1)
                return broken("unknown compression, filter or interlace method in IHDR");
            first = false;
        }
        data = data || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0)
            return data ? std::nullopt : broken("no image data (IDAT chunk)");
    }
}

std::optional<std::string> PngFileProblem(const std::filesystem::path& file, int largest) {
    std::vector<std::uint8_t> bytes;
    // A failed read ends the check here; two kinds of fault keep their own description and the
    // rest share one message.
    if (std::optional<FileFault> fault = WholeFile::Read(file, kLargestPngFile, bytes))
        return fault->kind == FileFault::Kind::NotAFile || fault->kind == FileFault::Kind::TooLarge
                   ? fault->Describe()
                   : "cannot be read";
    return PngProblem(bytes.data(), bytes.size(), largest);
}

} // namespace engine::content
