// The fallbacks against the standard library they stand in for, over many values: the web
// build writes and reads every float of a save and a script through them.
#include "save/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Copying the bytes keeps the pattern exact, where a cast between pointer types would break the
// aliasing rules.
float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The writers add no terminating null, so the text ends at r.ptr. A failure becomes the word
// "error", which lets two results be compared as plain strings.
std::string Written(std::to_chars_result r, char* buffer) {
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "error";
}

// The bit patterns most likely to part the two: the neighbours of every power of two (whose
// round-trip interval is lopsided) and of the whole-number and exponent-form boundaries,
// the subnormals' ends, and an even spread over all the rest.
std::vector<std::uint32_t> Patterns() {
    std::vector<std::uint32_t> p;
    // Exponent 255 is left out because it holds only infinities and NaNs. At exponent 0 the
    // negative steps wrap round, -3 giving 0xFFFFFFFD, and the filter below drops them as NaN
    // patterns. At exponent 1, step -1 gives 0x007FFFFF, the largest subnormal.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (std::int32_t step = -3; step <= 3; ++step)
            p.push_back((exponent << 23) + std::uint32_t(step));
    // Steps above FLT_MAX run into infinity and the NaNs, which the filter below removes as well.
    for (float edge : {1e-5f, 1e-4f, 1e7f, 16777216.0f, 1e9f, 1e10f, 1e16f, 1e17f, FLT_MAX})
        for (std::int32_t step = -200; step <= 200; ++step)
            p.push_back(Bits(edge) + std::uint32_t(step));
    for (std::uint32_t bits = 1; bits < 2000; ++bits)
        p.push_back(bits);
    // The odd stride makes the low mantissa bits vary from one sample to the next. It gives about
    // 537 thousand patterns over the non-negative half.
    for (std::uint64_t bits = 0; bits < (std::uint64_t(1) << 31); bits += 4001)
        p.push_back(std::uint32_t(bits));
    std::vector<std::uint32_t> signed_;
    // An exponent field of all ones means infinity or NaN. Whatever sign a pattern came with is
    // masked off first, so each finite one is stored once positive and once negative.
    for (std::uint32_t bits : p)
        if ((bits & 0x7F800000u) != 0x7F800000u) // the finite ones, both signs
            for (std::uint32_t sign : {0u, 0x80000000u})
                signed_.push_back((bits & 0x7FFFFFFFu) | sign);
    return signed_;
}

TEST(FloatText, WritesWhatTheStandardLibraryWrites) {
    int differ = 0;
    for (std::uint32_t bits : Patterns()) {
        const float f = FromBits(bits);
        char ours[64], theirs[64];
        const std::string a = Written(FloatText::FallbackWrite(ours, ours + sizeof ours, f), ours);
        const std::string b = Written(std::to_chars(theirs, theirs + sizeof theirs, f), theirs);
        // The counter goes up only when the texts differ, and only the first ten differences are
        // printed. The check after the loop still fails on the full count.
        if (a != b && ++differ <= 10)
            ADD_FAILURE() << std::hex << bits << ": " << a << " where the library writes " << b;
    }
    EXPECT_EQ(differ, 0);
}

TEST(FloatText, WritesSpecialValuesAndRefusesASmallBuffer) {
    // The shortest digits that read back as 123456792 are 12345679. Padding them with a zero would
    // give 123456790, so this value shows whether whole numbers are written exactly.
    for (float f : {0.0f, -0.0f, INFINITY, -INFINITY, 100.0f, 123456792.0f, 1e10f}) {
        char ours[64], theirs[64];
        EXPECT_EQ(Written(FloatText::FallbackWrite(ours, ours + sizeof ours, f), ours),
                  Written(std::to_chars(theirs, theirs + sizeof theirs, f), theirs));
    }
    // "0.125" takes five characters and the buffer has four. As with std::to_chars, a failure must
    // return the end of the buffer as its pointer.
    char small[4];
    const std::to_chars_result r = FloatText::FallbackWrite(small, small + sizeof small, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, small + sizeof small);
}

template <class T> void ExpectReadsAsTheLibrary(const std::string& text) {
    // std::from_chars leaves its output alone when it fails. Starting both results from the same
    // odd value makes the comparison below cover that too.
    const T untouched = T(-7.25);
    T ours = untouched, theirs = untouched;
    const char* first = text.data();
    const char* last = first + text.size();
    const std::from_chars_result a = FloatText::FallbackRead(first, last, ours);
    const std::from_chars_result b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    // Comparing bytes tells -0 from 0 and lets two equal NaNs match, neither of which == would do.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0)
        << '"' << text << "\": " << ours << " where the library reads " << theirs;
}

TEST(FloatText, ReadsWhatTheStandardLibraryReads) {
    // Some texts are numbers only in part: "12abc" ends after 12 and "1e+" after 1. Others, such
    // as "+1" and " 1", are no number at all to std::from_chars. 3.4028235e38 and 3.4028236e38 lie
    // on either side of about 3.40282357e38, where rounding to float goes over to infinity.
    const char* cases[] = {"0",
                           "-0",
                           "1",
                           "100",
                           "1.5",
                           ".5",
                           "-.5e-3x",
                           "1.e5",
                           "1e",
                           "1e+",
                           "1e-2",
                           "1E3",
                           "12abc",
                           "3.4028235e38",
                           "3.4028236e38",
                           "3.5e38",
                           "1e39",
                           "1e-38",
                           "1e-40",
                           "1e-45",
                           "7e-46",
                           "1e-46",
                           "1e-50",
                           "1e308",
                           "1e309",
                           "2.2250738585072014e-308",
                           "4e-324",
                           "1e-400",
                           "0.0000",
                           "0e99999",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "NaN",
                           "nan(abc)",
                           "-nan",
                           "+1",
                           " 1",
                           "-",
                           "",
                           ".",
                           "e5",
                           "-+1",
                           "0x1p3",
                           "-0x10",
                           "0x",
                           "00012",
                           "1_000",
                           "123456789012345678901234567890",
                           "9.999999999999999e22"};
    for (const char* text : cases) {
        // Both widths read the same text because their limits differ: 1e39 is too large for a
        // float but ordinary for a double.
        ExpectReadsAsTheLibrary<float>(text);
        ExpectReadsAsTheLibrary<double>(text);
    }
}

TEST(FloatText, ReadsBackEveryWrittenFloat) {
    int differ = 0;
    for (std::uint32_t bits : Patterns()) {
        char text[64];
        // The library writes the text, so a mistake in the fallback writer cannot hide one in the
        // fallback reader. The text has no terminator and w.ptr marks its end.
        const std::to_chars_result w = std::to_chars(text, text + sizeof text, FromBits(bits));
        float ours = 0, theirs = 0;
        const std::from_chars_result a = FloatText::FallbackRead(text, w.ptr, ours);
        const std::from_chars_result b = std::from_chars(text, w.ptr, theirs);
        if ((a.ec != b.ec || a.ptr != b.ptr || Bits(ours) != Bits(theirs)) && ++differ <= 10)
            ADD_FAILURE() << std::string(text, w.ptr) << " reads differently";
    }
    EXPECT_EQ(differ, 0);
}

} // namespace
