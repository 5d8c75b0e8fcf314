#include "engine/content/StrictJson.h"

#include "engine/Content.h"
#include "engine/content/Messages.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace engine::content {

using json = nlohmann::json;

namespace {

// A JSON parser of its own, several times faster than the general one on the content's
// documents, that refuses a key written twice in one object: a general parser would keep the
// last value without a word, and the author would not know which one counts. It keeps its own
// stack, so no nesting exhausts the call stack.
class StrictParser {
  public:
    StrictParser(const std::string& text, const std::string& file)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), file_(file) {}

    json Parse() {
        json root;
        json* slot = &root;
        while (true) {
            if (Value(*slot)) {
                // A container opened: its first member or element, unless it is empty.
                Level& l = levels_.back();
                SkipSpace();
                if (l.container->is_object() ? Take('}') : Take(']'))
                    levels_.pop_back();
                else {
                    slot = Next(l);
                    continue;
                }
            }
            // A value is whole: what follows it in the container above.
            while (true) {
                SkipSpace();
                if (levels_.empty()) {
                    if (p_ != end_)
                        Fail("unexpected " + Here() + " after the document");
                    return root;
                }
                Level& l = levels_.back();
                const bool object = l.container->is_object();
                if (Take(',')) {
                    slot = Next(l);
                    break;
                }
                if (!Take(object ? '}' : ']'))
                    Fail(std::string("expected ',' or '") + (object ? '}' : ']') + "', not " +
                         Here());
                levels_.pop_back();
            }
        }
    }

  private:
    struct Level {
        json* container;
        const std::string* key = nullptr; // an object's: the key of the value being read
    };

    [[noreturn]] void Fail(const std::string& why) const {
        std::size_t line = 1, column = 1;
        for (const char* c = begin_; c < p_; ++c) {
            column = *c == '\n' ? 1 : column + 1;
            line += *c == '\n';
        }
        throw ContentError(file_, "",
                           "malformed JSON: syntax error at line " + std::to_string(line) +
                               ", column " + std::to_string(column) + ": " + why);
    }
    std::string Here() const {
        if (p_ == end_)
            return "the end of the file";
        const unsigned char c = static_cast<unsigned char>(*p_);
        return c >= 0x20 && c < 0x7F ? std::string("'") + char(c) + "'"
                                     : "byte " + std::to_string(c);
    }
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    bool Take(char c) {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    // Where the next member or element of `l` goes, its key read for an object.
    json* Next(Level& l) {
        SkipSpace();
        if (l.container->is_array()) {
            auto& a = l.container->get_ref<json::array_t&>();
            a.emplace_back();
            return &a.back();
        }
        if (!Take('"'))
            Fail("expected a key in quotes, not " + Here());
        std::string key = String();
        SkipSpace();
        if (!Take(':'))
            Fail("expected ':' after a key, not " + Here());
        auto [at, fresh] = l.container->get_ref<json::object_t&>().try_emplace(std::move(key));
        l.key = &at->first;
        if (!fresh)
            throw ContentError(file_, PathTo(levels_.size()),
                               "the key " + ShortString(at->first) +
                                   " is written twice in one object; keep one");
        return &at->second;
    }

    // Reads one value into `slot`; true when it opened an object or a list.
    bool Value(json& slot) {
        SkipSpace();
        if (p_ == end_)
            Fail("expected a value, not the end of the file");
        switch (*p_) {
        case '{':
            ++p_;
            slot = json(json::value_t::object); // object() would go through an initializer list
            levels_.push_back({&slot});
            return true;
        case '[':
            ++p_;
            slot = json(json::value_t::array);
            // Most lists are vectors of three or four numbers: room for them at once.
            slot.get_ref<json::array_t&>().reserve(4);
            levels_.push_back({&slot});
            return true;
        case '"':
            ++p_;
            slot = String();
            return false;
        case 't':
            Word("true");
            slot = true;
            return false;
        case 'f':
            Word("false");
            slot = false;
            return false;
        case 'n':
            Word("null");
            slot = nullptr;
            return false;
        default:
            slot = Number();
            return false;
        }
    }
    void Word(const char* word) {
        for (const char* w = word; *w; ++w, ++p_)
            if (p_ == end_ || *p_ != *w)
                Fail(std::string("expected '") + word + "', not " + Here());
    }

    json Number() {
        const char* start = p_;
        auto digits = [&] {
            const char* from = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
            return p_ != from;
        };
        Take('-');
        if (p_ == end_ || *p_ < '0' || *p_ > '9') {
            p_ = start;
            Fail("expected a value, not " + Here());
        }
        if (!Take('0'))
            digits();
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!digits())
                Fail("expected a digit after '.', not " + Here());
        }
        if (Take('e') || Take('E')) {
            whole = false;
            if (!Take('+'))
                Take('-');
            if (!digits())
                Fail("expected a digit in the exponent, not " + Here());
        }
        // Whole numbers are read where they lie; what from_chars cannot hold (beyond 64 bits)
        // and every fraction go the long way below (the web's C++ library has no from_chars
        // for doubles).
        if (whole && *start == '-') {
            json::number_integer_t v = 0;
            if (std::from_chars(start, p_, v).ec == std::errc())
                return v;
        } else if (whole) {
            json::number_unsigned_t v = 0;
            if (std::from_chars(start, p_, v).ec == std::errc())
                return v;
        }
        if (std::optional<double> plain = PlainDecimal(start, p_))
            return *plain;
        const std::string token(start, p_);
        errno = 0;
        if (whole) {
            char* stop = nullptr;
            if (token[0] == '-') {
                const long long v = std::strtoll(token.c_str(), &stop, 10);
                if (errno != ERANGE)
                    return json::number_integer_t(v);
            } else {
                const unsigned long long v = std::strtoull(token.c_str(), &stop, 10);
                if (errno != ERANGE)
                    return json::number_unsigned_t(v);
            }
            errno = 0; // an integer beyond 64 bits is kept as a double
        }
        const double v = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(v))
            throw ContentError(file_, "",
                               "malformed JSON: number overflow parsing '" + token + "'");
        return v;
    }

    // A decimal without exponent of at most 15 digits, as the content writes its fractions:
    // the digits are exact in a double, and so is the power of ten, so the one division
    // rounds as strtod does. Nothing for any other number.
    static std::optional<double> PlainDecimal(const char* at, const char* end) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negative = *at == '-';
        at += negative;
        std::uint64_t mantissa = 0;
        int digits = 0, decimals = 0;
        for (bool fraction = false; at != end; ++at) {
            if (*at == '.') {
                fraction = true;
                continue;
            }
            if (*at < '0' || *at > '9' || ++digits > 15)
                return std::nullopt; // an exponent, or more digits than a double holds exactly
            mantissa = mantissa * 10 + std::uint64_t(*at - '0');
            decimals += fraction;
        }
        const double value = double(mantissa) / kTens[decimals];
        return negative ? -value : value;
    }

    // The rest of a string whose opening quote is read.
    std::string String() {
        std::string s;
        while (true) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            s.append(run, p_);
            if (p_ == end_)
                Fail("a string without its closing quote");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return s;
            }
            if (c < 0x20)
                Fail("a control character (byte " + std::to_string(c) +
                     ") in a string; write it escaped");
            if (c >= 0x80)
                Utf8(s);
            else
                Escape(s);
        }
    }
    // One UTF-8 sequence, well formed: the shortest form of a code point that is not a
    // surrogate.
    void Utf8(std::string& s) {
        const unsigned char c = static_cast<unsigned char>(*p_);
        const int more = c >= 0xC2 && c <= 0xDF   ? 1
                         : c >= 0xE0 && c <= 0xEF ? 2
                         : c >= 0xF0 && c <= 0xF4 ? 3
                                                  : -1;
        if (more < 0 || end_ - p_ <= more)
            Fail("ill-formed UTF-8 in a string");
        const unsigned char second = static_cast<unsigned char>(p_[1]);
        const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            Fail("ill-formed UTF-8 in a string");
        for (int i = 2; i <= more; ++i)
            if ((static_cast<unsigned char>(p_[i]) & 0xC0) != 0x80)
                Fail("ill-formed UTF-8 in a string");
        s.append(p_, p_ + more + 1);
        p_ += more + 1;
    }
    unsigned Hex4() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            if (p_ == end_)
                Fail("a \\u escape cut short");
            const char h = *p_;
            const int d = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (d < 0)
                Fail("expected four hex digits after \\u, not " + Here());
            v = v * 16 + unsigned(d);
        }
        return v;
    }
    void Escape(std::string& s) {
        ++p_; // the backslash
        if (p_ == end_)
            Fail("a string without its closing quote");
        const char e = *p_++;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            s += e;
            return;
        case 'b':
            s += '\b';
            return;
        case 'f':
            s += '\f';
            return;
        case 'n':
            s += '\n';
            return;
        case 'r':
            s += '\r';
            return;
        case 't':
            s += '\t';
            return;
        case 'u':
            break;
        default:
            --p_;
            Fail("unknown escape \\" + Here());
        }
        unsigned code = Hex4();
        if (code >= 0xDC00 && code <= 0xDFFF)
            Fail("a \\u escape of a low surrogate without its high one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!Take('\\') || !Take('u'))
                Fail("a \\u escape of a high surrogate without its low one");
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                Fail("a \\u escape of a high surrogate without its low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            s += char(code);
        } else if (code < 0x800) {
            s += char(0xC0 | code >> 6);
            s += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += char(0xE0 | code >> 12);
            s += char(0x80 | (code >> 6 & 0x3F));
            s += char(0x80 | (code & 0x3F));
        } else {
            s += char(0xF0 | code >> 18);
            s += char(0x80 | (code >> 12 & 0x3F));
            s += char(0x80 | (code >> 6 & 0x3F));
            s += char(0x80 | (code & 0x3F));
        }
    }

    // The path is made only for a message.
    std::string PathTo(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& l = levels_[i];
            path = l.container->is_object() ? Join(path, *l.key)
                                            : Index(path, l.container->size() - 1);
        }
        return path;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const std::string& file_;
    std::vector<Level> levels_;
};

} // namespace

json ParseWithoutDuplicateKeys(const std::string& text, const std::string& file) {
    return StrictParser(text, file).Parse();
}

} // namespace engine::content
