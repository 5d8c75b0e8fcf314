/*
 * Cuts script text into words, quoted strings and numbers. StripComment prepares a raw line, then
 * TakeFirst and TakeLast each remove a word from one end of the caller's string and leave the rest
 * trimmed for the next call. Quoted strings are measured by QuoteEnd throughout, so comment
 * stripping, splitting and unquoting agree on where one ends. Bad input is reported as
 * std::invalid_argument.
 */
#include "app/ScriptSyntax.h"

#include "save/FloatText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ScriptSyntax {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the quoted string opening at `start` ends (one past its closing quote), or npos.
std::size_t QuoteEnd(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        // Steps over the escaped character, so \" does not close the string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && Blank(text[b]))
        ++b;
    while (e > b && Blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

// A # inside quotes is kept: tap "A#1" # note becomes tap "A#1".
std::string StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            const std::size_t end = QuoteEnd(line, i);
            if (end == std::string_view::npos)
                break; // an open quote: the parser reports it
            // Stops on the closing quote, and the loop's own step then moves past it.
            i = end - 1;
        } else if (line[i] == '#') {
            return Trim(line.substr(0, i));
        }
    }
    return Trim(line);
}

bool IsQuoted(std::string_view text) {
    return !text.empty() && text.front() == '"';
}

std::string Unquote(std::string_view text) {
    if (IsQuoted(text) && QuoteEnd(text, 0) == std::string_view::npos)
        throw std::invalid_argument("a quoted string is not closed: " + std::string(text));
    // The first string must reach the end of the text, so "a" "b" is refused.
    if (!IsQuoted(text) || QuoteEnd(text, 0) != text.size())
        throw std::invalid_argument("expected one quoted string, not " + std::string(text));
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            // There is a character to read here: QuoteEnd skipped each escaped pair, so a
            // backslash cannot stand right before the closing quote.
            if (text[i] != '"' && text[i] != '\\')
                throw std::invalid_argument("unknown escape \\" + std::string(1, text[i]) +
                                            " (only \\\" and \\\\)");
        }
        out += text[i];
    }
    return out;
}

std::string TakeLast(std::string& text) {
    std::size_t start = text.size();
    if (!text.empty() && text.back() == '"') {
        // The quoted string that ends the text: scan from the left to find its opening quote.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '"')
                continue;
            const std::size_t end = QuoteEnd(text, i);
            if (end == std::string::npos)
                throw std::invalid_argument("a quoted string is not closed");
            // In "Play Now" "Go" the first string ends at 10, short of the end, so the scan goes
            // on and takes "Go", leaving "Play Now" with its quotes.
            if (end == text.size()) {
                start = i;
                break;
            }
            i = end - 1;
        }
    } else {
        while (start > 0 && !Blank(text[start - 1]))
            --start;
    }
    std::string last = text.substr(start);
    text = Trim(std::string_view(text).substr(0, start));
    return last;
}

// Splits at the first blank and knows nothing of quotes, so it does not suit an argument that may
// be quoted. Text with a leading blank gives an empty word.
std::string TakeFirst(std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && !Blank(text[end]))
        ++end;
    std::string first = text.substr(0, end);
    text = Trim(std::string_view(text).substr(end));
    return first;
}

double Number(std::string_view word, const char* what) {
    double v = 0;
    auto [end, ec] = FloatText::Read(word.data(), word.data() + word.size(), v);
    // The whole word must be used up, so 5s is refused. NaN is not below 0, so the finite test is
    // what stops it.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(v) || v < 0)
        throw std::invalid_argument(std::string("expected ") + what +
                                    " (a number of at least 0), not '" + std::string(word) + "'");
    return v;
}

int Count(std::string_view word, const char* what) {
    int v = 0;
    // A number too large for int gives an error code instead of wrapping, and 2.0 stops at the
    // dot; both are refused below.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v < 0)
        throw std::invalid_argument(std::string("expected ") + what +
                                    " (a whole number of at least 0), not '" + std::string(word) +
                                    "'");
    return v;
}

} // namespace ScriptSyntax
