/*
 * Decodes and encodes UTF-8 by hand. DecodeUtf8 measures the valid prefix with DecodeCodePoint,
 * copies the input whole if that prefix covers it, and otherwise rebuilds the tail, with
 * AppendUtf8 supplying the replacement characters. The functions share no state.
 */
#include "nrbf/Utf8.h"

namespace nrbf {

// A return of 0 leaves out untouched and also covers empty or truncated input, so callers must
// test the length before using out.
std::size_t DecodeCodePoint(const std::uint8_t* p, std::size_t size, char32_t& out) {
    if (size == 0)
        return 0;
    std::uint8_t b = p[0];
    if (b < 0x80) {
        out = b;
        return 1;
    }
    std::size_t n;
    char32_t c;
    char32_t min;
    if ((b & 0xE0) == 0xC0) {
        n = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (size < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // min rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must reach.
    // Surrogates and values past 0x10FFFF fail here too.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    out = c;
    return n;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string DecodeUtf8(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size && data[i] < 0x80)
        ++i;
    char32_t c;
    std::size_t valid = i;
    while (valid < size) {
        std::size_t n = DecodeCodePoint(data + valid, size - valid, c);
        if (n == 0)
            break;
        valid += n;
    }
    if (valid == size)
        return std::string(reinterpret_cast<const char*>(data), size);
    std::string out(reinterpret_cast<const char*>(data), valid);
    for (std::size_t at = valid; at < size;) {
        std::size_t n = DecodeCodePoint(data + at, size - at, c);
        if (n == 0) {
            AppendUtf8(out, 0xFFFD);
            // Skipping a single byte lets decoding resume at the next possible start: E2 82 41
            // gives U+FFFD twice, then the letter A.
            at += 1;
        } else {
            out.append(reinterpret_cast<const char*>(data + at), n);
            at += n;
        }
    }
    return out;
}

} // namespace nrbf
