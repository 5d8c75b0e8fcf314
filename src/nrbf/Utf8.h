#pragma once
// UTF-8 checks for the strings of a stream: invalid sequences become U+FFFD, as the
// runtime's own decoder does, so a read string is always valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

namespace nrbf {

std::string DecodeUtf8(const std::uint8_t* data, std::size_t size);

// Decodes one code point at data[0..size); returns its length in bytes, 0 when invalid.
std::size_t DecodeCodePoint(const std::uint8_t* data, std::size_t size, char32_t& out);

void AppendUtf8(std::string& out, char32_t c);

} // namespace nrbf
