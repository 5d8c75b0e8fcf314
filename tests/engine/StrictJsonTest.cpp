/*
 * Tests a JSON parser that refuses a key written twice in one object. Documents it should accept
 * are also given to nlohmann's own parser, and the two results must agree in value and in printed
 * form; this covers both chosen texts and the game's content files. Documents it should refuse go
 * through Error, which turns the exception into its message so that the wording and the reported
 * place can be checked.
 */
#include "engine/content/StrictJson.h"
#include "engine/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::content::ParseWithoutDuplicateKeys;
using json = nlohmann::json;

// Returns the message of the ContentError, or an empty string if the text was accepted. An
// exception of another type passes through and fails the test. The name "a.json" is a label for
// messages; no such file is opened.
std::string Error(const std::string& text) {
    try {
        ParseWithoutDuplicateKeys(text, "a.json");
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// The general parser stands as the reference for what any document means.
TEST(StrictJson, ReadsWhatTheGeneralParserReads) {
    // The big numbers sit on the limits of 64 bits: 18446744073709551615 is the largest unsigned
    // value and -9223372036854775808 the lowest signed one. One step past either, the general
    // parser changes to floating point, and this parser has to change at the same place.
    const char* const texts[] = {
        R"({"a": [1, -2, 3.5, 1e3, -0, 0.25E-2, true, false, null], "b": {}, "c": []})",
        R"(  [ "x\"\\\/\b\f\n\r\t", "\u00e9\u20ac\ud83d\ude00", "é€😀", "" ] )",
        R"({"big": 18446744073709551615, "bigger": 18446744073709551616,
            "low": -9223372036854775808, "lower": -9223372036854775809})",
        // Fractions of up to 15 digits, and past them.
        R"([0.1, -0.0, 0.3, 2.675, 0.000000000000001, 99999999999999.9, 3.14159265358979,
            123456789012345.6, 0.1234567890123456789, 1.5e-7, -12.75])",
        R"("one string")",
        "7",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const json ours = ParseWithoutDuplicateKeys(text, "a.json");
        const json theirs = json::parse(text);
        EXPECT_EQ(ours, theirs);
        // Comparison takes 1 and 1.0 as equal, but dump prints them differently.
        EXPECT_EQ(ours.dump(), theirs.dump()); // the same number types too
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CHIMERA_CONTENT_DIR)) {
        if (entry.path().extension() != ".json")
            continue;
        // Opened as binary so that the parsers get the bytes as they are on disk, line endings
        // included.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(ParseWithoutDuplicateKeys(text, "a.json").dump(), json::parse(text).dump())
            << entry.path();
    }
}

TEST(StrictJson, RefusesWhatIsNotJsonSayingWhere) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "a.json: malformed JSON: syntax error at line 1, column 1: expected a value"},
        {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: expected ':' after a key"},
        {"[1, 2", "expected ',' or ']', not the end of the file"},
        {"[1 2]", "expected ',' or ']', not '2'"},
        {"{\"a\": 1,}", "expected a key in quotes, not '}'"},
        {"[1,]", "expected a value, not ']'"},
        {"{} {}", "unexpected '{' after the document"},
        {"[01]", "expected ',' or ']', not '1'"},
        {"[1.]", "expected a digit after '.'"},
        {"[1e+]", "expected a digit in the exponent"},
        {"[-]", "expected a value, not '-'"},
        {"[tru]", "expected 'true'"},
        {"[\"abc", "a string without its closing quote"},
        {"[\"a\tb\"]", "a control character (byte 9) in a string"},
        {"[\"\\x\"]", "unknown escape \\'x'"},
        {"[\"\\u12g4\"]", "expected four hex digits after \\u, not 'g'"},
        {"[\"\\ud800\"]", "a high surrogate without its low one"},
        {"[\"\\udc00\"]", "a low surrogate without its high one"},
        {"[\"\xC0\xAF\"]", "ill-formed UTF-8"},     // an overlong '/'
        {"[\"\xED\xA0\x80\"]", "ill-formed UTF-8"}, // a surrogate written out
        {"[\"\xE2\x82\"]", "ill-formed UTF-8"},     // cut short
        {"[\xff]", "expected a value, not byte 255"},
        {"[1e999]", "a.json: malformed JSON: number overflow parsing '1e999'"},
        {R"({"a": [{"b": 1, "b": 2}]})", "a.json: a[0].b: the key \"b\" is written twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = Error(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Whatever the mistake, the message starts with the file's name.
        EXPECT_EQ(error.rfind("a.json: ", 0), 0u) << error;
    }
}

// Nesting without end takes memory, not the call stack.
TEST(StrictJson, DeepNestingDoesNotExhaustTheStack) {
    // The parsed value is also destroyed inside Error, so both building and freeing 200000 levels
    // must get by without deep recursion. The second check reaches the end of the text with every
    // bracket still open.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(Error(deep), "");
    EXPECT_NE(Error(std::string(200000, '[')).find("the end of the file"), std::string::npos);
}

} // namespace
