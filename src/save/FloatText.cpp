#include "save/FloatText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A float's shortest round-trip digits: value = 0.DIGITS x 10^(point) read as
// DIGITS[0].DIGITS[1..] x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool ReadsBack(const char* text, float value) {
    return std::strtof(text, nullptr) == value;
}

// Splits "d.ddde+XX" (printf's %e of a positive value) into digits and exponent.
Decimal Split(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = *p ? std::atoi(p + 1) : 0;
    return d;
}

// The shortest digits that read back; among as short, the nearest to the value. printf's
// correctly rounded digits are the nearest; when they do not read back, a neighbour one unit
// away still may, as a power of two has half the room below it that it has above.
Decimal Shortest(float value) {
    char text[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        if (ReadsBack(text, value)) {
            Decimal d = Split(text);
            while (d.digits.size() > 1 && d.digits.back() == '0')
                d.digits.pop_back();
            return d;
        }
        const Decimal nearest = Split(text);
        const long long units = std::atoll(nearest.digits.c_str());
        const int scale = nearest.exponent - (precision - 1);
        double bestDistance = INFINITY;
        std::string best;
        for (long long neighbour : {units - 1, units + 1}) {
            char candidate[64];
            std::snprintf(candidate, sizeof candidate, "%llde%d", neighbour, scale);
            if (neighbour > 0 && ReadsBack(candidate, value)) {
                const double distance = std::fabs(std::strtod(candidate, nullptr) - double(value));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = candidate;
                }
            }
        }
        if (!best.empty()) {
            std::snprintf(text, sizeof text, "%.*e", precision - 1,
                          std::strtod(best.c_str(), nullptr));
            Decimal d = Split(text);
            while (d.digits.size() > 1 && d.digits.back() == '0')
                d.digits.pop_back();
            return d;
        }
    }
    // Nine significant digits always read back a float.
    std::snprintf(text, sizeof text, "%.8e", double(value));
    return Split(text);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::string Scientific(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1)
        s += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return s + exponent;
}

// The fixed form of a whole number is its exact digits, as printf's %.0f writes them.
std::string Fixed(const Decimal& d, float magnitude) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", double(magnitude));
        return text;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

template <class T> T Parse(const char* text, char** end);
template <> float Parse<float>(const char* text, char** end) {
    return std::strtof(text, end);
}
template <> double Parse<double>(const char* text, char** end) {
    return std::strtod(text, end);
}

template <class T> std::from_chars_result ReadWith(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    // strtod would take a leading '+', spaces, or a hexadecimal "0x"; from_chars does not.
    if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p)))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = *first == '-' ? -T(0) : T(0);
        return {p + 1, std::errc()};
    }
    char* end = nullptr;
    const T read = Parse<T>(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0)
        return {first, std::errc::invalid_argument};
    // Out of range: a finite number that became infinite, or nonzero digits that became zero.
    bool infinite = false, nonzero = false;
    for (std::size_t i = static_cast<std::size_t>(p - first); i < used; ++i) {
        const char c = text[i];
        if (c == 'e' || c == 'E')
            break;
        nonzero = nonzero || (c >= '1' && c <= '9');
        infinite = infinite || c == 'i' || c == 'I' || c == 'n' || c == 'N';
    }
    if ((std::isinf(read) && !infinite) || (read == 0 && nonzero))
        return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}

} // namespace

std::to_chars_result FloatText::FallbackWrite(char* first, char* last, float value) {
    if (std::isnan(value))
        return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    const std::string sign = std::signbit(value) ? "-" : "";
    const float magnitude = std::fabs(value);
    if (std::isinf(value))
        return Put(first, last, sign + "inf");
    if (magnitude == 0)
        return Put(first, last, sign + "0");
    const Decimal d = Shortest(magnitude);
    const std::string scientific = Scientific(d);
    const std::string fixed = Fixed(d, magnitude);
    // The shorter form; fixed when they are as long.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result FloatText::FallbackRead(const char* first, const char* last, float& value) {
    return ReadWith(first, last, value);
}

std::from_chars_result FloatText::FallbackRead(const char* first, const char* last, double& value) {
    return ReadWith(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::to_chars_result FloatText::Write(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::from_chars_result FloatText::Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatText::Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result FloatText::Write(char* first, char* last, float value) {
    return FallbackWrite(first, last, value);
}
std::from_chars_result FloatText::Read(const char* first, const char* last, float& value) {
    return FallbackRead(first, last, value);
}
std::from_chars_result FloatText::Read(const char* first, const char* last, double& value) {
    return FallbackRead(first, last, value);
}
#endif
