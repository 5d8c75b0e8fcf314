#pragma once
// Numbers as text, as std::to_chars and std::from_chars write and read them: the shortest
// text that reads back as the same float, and the C locale's decimal form read without a
// leading '+' or space. The web's C++ library has neither for floating point, so there the
// fallbacks serve, which give exactly the same results.
#include <charconv>

class FloatText {
  public:
    // As std::to_chars(first, last, value) with no format.
    static std::to_chars_result Write(char* first, char* last, float value);
    // As std::from_chars(first, last, value) with the general format.
    static std::from_chars_result Read(const char* first, const char* last, float& value);
    static std::from_chars_result Read(const char* first, const char* last, double& value);

    // The same on the C library's printf and strtod, for a library without them.
    static std::to_chars_result FallbackWrite(char* first, char* last, float value);
    static std::from_chars_result FallbackRead(const char* first, const char* last, float& value);
    static std::from_chars_result FallbackRead(const char* first, const char* last, double& value);
};
