/*
 * Appends bytes to one vector through calls that return the object, so a record reads as one
 * chain. Numbers are copied in the host's byte order, which matches the format on a little-endian
 * machine.
 */
#pragma once
// Builds MS-NRBF streams by hand, field by field, for the reader's tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class Bytes {
  public:
    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) { return raw(&v, 4); }
    Bytes& i64(std::int64_t v) { return raw(&v, 8); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& raw(const void* p, std::size_t n) {
        auto b = static_cast<const std::uint8_t*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
    // A length-prefixed string.
    Bytes& str(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
        // 0xAC 0x02.
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        return raw(s.data(), s.size());
    }
    // One tag byte and four 32-bit fields: 17 bytes.
    Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(std::int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }

    std::vector<std::uint8_t> data;
};
