/*
 * Converts GameData to JSON text and back, with both directions driven by the same RecordTable
 * field tables, so names and order cannot drift apart. Dump walks the record tree and appends to a
 * single Out buffer. Parse first rewrites negative zeros in the text, lets the JSON library build
 * a tree, then descends it with ParseRecord and the Parse overloads to fill a fresh GameData. A
 * chain of Path nodes follows that descent, so a shape error thrown by Fail can name the exact
 * member.
 */
#include "save/SaveJson.h"

#include "save/FloatText.h"
#include "save/RecordTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace SaveJson {
namespace {

// ---------------------------------------------------------------- dumping

class Out {
  public:
    std::string s;

    void Raw(std::string_view t) { s += t; }
    void Bool(bool b) { s += b ? "true" : "false"; }
    void Int(std::int64_t v) {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room and its error code is not checked.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
    }
    // JSON has no literals for NaN and the infinities, so these go out as strings that the reading
    // Float accepts. Zero compares equal whatever its sign, hence the signbit test.
    void Float(float f) {
        if (std::isnan(f)) {
            s += "\"NaN\"";
        } else if (std::isinf(f)) {
            s += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else if (f == 0) {
            s += std::signbit(f) ? "-0" : "0";
        } else {
            char buf[32];
            auto r = FloatText::Write(buf, buf + sizeof buf, f); // shortest that reads back
            s.append(buf, r.ptr);
        }
    }
    void String(const NullableString& v) {
        if (!v) {
            s += "null";
            return;
        }
        s += '"';
        for (char ch : *v) {
            // On platforms where char is signed, UTF-8 bytes from 0x80 up would be negative and
            // pass the control character test below; as unsigned they are copied unchanged.
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                // The other control characters need the four-digit form: 0x1F splits into 1 and 15
                // and ends in 001f.
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    s += "\\u00";
                    s += hex[c >> 4];
                    s += hex[c & 0xF];
                } else {
                    s += ch;
                }
            }
        }
        s += '"';
    }
    // A null list becomes null and an empty one [], so the two stay distinct when read back.
    template <class T, class F> void List(const NullableList<T>& l, F each) {
        if (!l) {
            s += "null";
            return;
        }
        s += '[';
        for (std::size_t i = 0; i < l->size(); ++i) {
            if (i)
                s += ',';
            each((*l)[i]);
        }
        s += ']';
    }
};

// Writes a record from its table: an object of its fields, or an array for a record of
// floats alone.
template <class R> void DumpRecord(Out& o, const R& r);

void Dump(Out& o, bool b) {
    o.Bool(b);
}
void Dump(Out& o, std::int32_t v) {
    o.Int(v);
}
void Dump(Out& o, float f) {
    o.Float(f);
}
void Dump(Out& o, TimeSpan t) {
    o.Int(t.count());
}
void Dump(Out& o, const NullableString& s) {
    o.String(s);
}
// A record held by several pointers is written out in full at each of them; the text does not keep
// the sharing.
template <class R> void Dump(Out& o, const std::shared_ptr<R>& r) {
    if (!r)
        return o.Raw("null");
    DumpRecord(o, *r);
}
template <class E> void Dump(Out& o, const NullableList<E>& l) {
    o.List(l, [&](const E& e) { Dump(o, e); });
}

template <class R> void DumpRecord(Out& o, const R& r) {
    constexpr bool floats = RecordTable<R>::floats;
    o.Raw(floats ? "[" : "{");
    bool first = true;
    ForEachField<R>([&](const auto& f) {
        if (!first)
            o.Raw(",");
        first = false;
        if (!floats) {
            o.Raw("\"");
            // The name is written without escaping, so names in the tables must not contain
            // quotes, backslashes or control characters.
            o.Raw(f.name);
            o.Raw("\":");
        }
        Dump(o, r.*f.member);
    });
    o.Raw(floats ? "]" : "}");
}

// ---------------------------------------------------------------- parsing

using nlohmann::json;

// One step of the way from the root, linked to its parent. A null parent marks the root, and a
// null member means the step is an array index. Nodes live in the stack frames of the running
// parse and own nothing, so a step must not outlive its parent; text is built only on failure.
struct Path {
    const Path* parent;
    const char* member;
    std::size_t index = 0;
};

// Recurses to the root first, so the steps come out in reading order: root, member a, index 2
// gives $.a[2].
std::string Format(const Path& p) {
    std::string s = p.parent ? Format(*p.parent) : "$";
    if (!p.parent)
        return s;
    if (p.member)
        return s + "." + p.member;
    return s + "[" + std::to_string(p.index) + "]";
}

[[noreturn]] void Fail(const Path& p, const std::string& problem) {
    throw SaveJsonError(Format(p) + ": " + problem);
}

const char* TypeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_float:
        return "a fractional number";
    default:
        return "a number";
    }
}

// An object that must hold exactly these members.
class Obj {
  public:
    Obj(const json& j, const Path& p, std::span<const char* const> members) : j_(j), p_(p) {
        if (!j.is_object())
            Fail(p, std::string("expected an object, found ") + TypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* m : members)
                known = known || it.key() == m;
            if (!known)
                Fail(p, "unknown member " + json(it.key()).dump());
        }
        // The loop above refused extra members; this one refuses absent ones, so operator[] finds
        // every name in the list.
        for (const char* m : members)
            if (!j.contains(m))
                Fail(p, std::string("missing member \"") + m + "\"");
    }
    const json& operator[](const char* m) const { return j_.at(m); }
    // The result points at the Path given to the constructor, which must still be alive while it
    // is used.
    Path At(const char* m) const { return {&p_, m}; }

  private:
    const json& j_;
    const Path& p_;
};

bool Bool(const json& j, const Path& p) {
    if (!j.is_boolean())
        Fail(p, std::string("expected true or false, found ") + TypeName(j));
    return j.get<bool>();
}

// A signed integer of `bits` (32 or 64) bits.
std::int64_t Integer(const json& j, const Path& p, int bits) {
    const std::int64_t hi = bits == 64 ? std::numeric_limits<std::int64_t>::max()
                                       : std::numeric_limits<std::int32_t>::max();
    const std::int64_t lo = -hi - 1;
    const std::string tooLarge =
        j.dump() + " is out of range for a " + std::to_string(bits) + "-bit integer";
    // The library stores non-negative integers as unsigned. They must be tested before the signed
    // read below, where 9223372036854775808 would wrap to a negative number.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            Fail(p, tooLarge);
        return static_cast<std::int64_t>(u);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A written -0.0 is accepted here too, while 0.0 falls through and is refused as
        // fractional.
        if (d == 0 && std::signbit(d))
            return 0; // an integer written "-0" (read as negative zero, see KeepNegativeZero)
        // Too long for 64 bits, a whole number is read as a fraction; it is still too large.
        const double limit = std::ldexp(1.0, bits - 1);
        // The limit is 2^31 or 2^63, one past the largest value, while its negative is still in
        // range; hence < on one side and >= on the other. For 32 bits, 2147483648.0 is reported as
        // too large, but 5.0 goes on to be refused as not an integer.
        if (d == std::trunc(d) && (d < -limit || d >= limit))
            Fail(p, tooLarge);
    }
    if (!j.is_number_integer())
        Fail(p, std::string("expected an integer, found ") + TypeName(j));
    auto v = j.get<std::int64_t>();
    if (v < lo || v > hi)
        Fail(p, tooLarge);
    return v;
}

std::int32_t Int(const json& j, const Path& p) {
    return static_cast<std::int32_t>(Integer(j, p, 32));
}

float Float(const json& j, const Path& p) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        constexpr double kMost = std::numeric_limits<float>::max();
        // Converting a double outside float's range is undefined, so it is settled before the
        // cast. Neighbouring floats at the top are 2^104 apart, so anything less than half of
        // that, 2^103, past the largest rounds down to it. For example, 3.4028235e38 as a double
        // lies slightly above the largest float and still gives it.
        if (std::abs(d) > kMost) {
            // Just past the largest float still rounds to it; beyond that no float holds it.
            if (std::abs(d) < kMost + 0x1p103)
                return static_cast<float>(std::copysign(kMost, d));
            Fail(p, "number " + j.dump() + " is out of the range of a 32-bit float");
        }
        return static_cast<float>(d);
    }
    // Any 64-bit integer is within float's range, but beyond 24 bits it may be rounded: 16777217
    // becomes 16777216.
    if (j.is_number_unsigned())
        return static_cast<float>(j.get<std::uint64_t>());
    if (j.is_number_integer())
        return static_cast<float>(j.get<std::int64_t>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") { // the runtime's own NaN, so files match it bit for bit
            const std::uint32_t bits = 0xFFC00000u;
            float nan;
            // Dump writes every NaN as the same text, so sign and payload are not kept and all of
            // them come back as this pattern.
            std::memcpy(&nan, &bits, sizeof nan);
            return nan;
        }
        if (s == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    Fail(p, std::string("expected a number, \"NaN\", \"Infinity\" or \"-Infinity\", found ") +
                (j.is_string() ? j.dump() : TypeName(j)));
}

// null and "" stay distinct: no value against an empty string.
NullableString String(const json& j, const Path& p) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_string())
        Fail(p, std::string("expected a string or null, found ") + TypeName(j));
    return j.get<std::string>();
}

// A list; null when missing. Each element is parsed by `each` (which sees nulls too).
template <class T, class F> NullableList<T> List(const json& j, const Path& p, F each) {
    if (j.is_null())
        return std::nullopt;
    if (!j.is_array())
        Fail(p, std::string("expected an array or null, found ") + TypeName(j));
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(each(j[i], Path{&p, nullptr, i}));
    return out;
}

template <class R> void ParseRecord(const json& j, const Path& p, R& r);

// The field's type picks the overload. There is none for float: floats are read only by the array
// branch of ParseRecord.
void Parse(const json& j, const Path& p, bool& out) {
    out = Bool(j, p);
}
void Parse(const json& j, const Path& p, std::int32_t& out) {
    out = Int(j, p);
}
void Parse(const json& j, const Path& p, TimeSpan& out) {
    out = TimeSpan(Integer(j, p, 64));
}
void Parse(const json& j, const Path& p, NullableString& out) {
    out = String(j, p);
}
template <class R> void Parse(const json& j, const Path& p, std::shared_ptr<R>& out) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    // The record is filled before it is handed over, so a failure leaves out untouched. Each
    // occurrence in the text makes its own object.
    auto r = std::make_shared<R>();
    ParseRecord(j, p, *r);
    out = std::move(r);
}
template <class E> void Parse(const json& j, const Path& p, NullableList<E>& out) {
    out = List<E>(j, p, [](const json& e, const Path& ep) {
        E x;
        Parse(e, ep, x);
        return x;
    });
}

// An object of exactly the record's fields, or for a record of floats an array of them.
template <class R> void ParseRecord(const json& j, const Path& p, R& r) {
    constexpr std::size_t n = FieldCount<R>;
    // The choice must be made at compile time, since the named branch would need a Parse overload
    // for float.
    if constexpr (RecordTable<R>::floats) {
        if (!j.is_array() || j.size() != n)
            Fail(p, "expected an array of " + std::to_string(n) + " numbers or null, found " +
                        (j.is_array() ? std::to_string(j.size()) + " elements" : TypeName(j)));
        std::size_t i = 0;
        // Elements match fields by position, in the same ForEachField walk that DumpRecord writes
        // with, so reordering such a table changes the meaning of existing text.
        ForEachField<R>([&](const auto& f) {
            r.*f.member = Float(j[i], Path{&p, nullptr, i});
            ++i;
        });
    } else {
        static constexpr auto names =
            std::apply([](const auto&... f) { return std::array<const char*, n>{f.name...}; },
                       RecordTable<R>::fields);
        Obj o(j, p, names);
        // Members are looked up by name, so their order in the text does not matter.
        ForEachField<R>([&](const auto& f) { Parse(o[f.name], o.At(f.name), r.*f.member); });
    }
}

// JSON readers turn an integer "-0" into plain 0; the canonical form uses it for negative
// zero, so make it "-0.0" (outside strings) before parsing.
std::string KeepNegativeZero(std::string_view t) {
    std::string out;
    out.reserve(t.size() + 16);
    bool inString = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        out += c;
        if (inString) {
            // An escaped character is copied together with its backslash, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < t.size())
                out += t[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '0' &&
                   (i + 2 == t.size() ||
                    std::string_view(".eE0123456789").find(t[i + 2]) == std::string_view::npos)) {
            // The minus is already copied, so this completes -0.0 and the original 0 is skipped:
            // [-0,-0.5] becomes [-0.0,-0.5]. A following digit rules the rewrite out, or the
            // invalid -01 would turn into the valid -0.01.
            out += "0.0";
            ++i;
        }
    }
    return out;
}

} // namespace

std::string Dump(const GameData& d) {
    Out o;
    o.s.reserve(256);
    DumpRecord(o, d);
    // A member of a local is not moved implicitly on return; without the move the whole text would
    // be copied.
    return std::move(o.s);
}

GameData Parse(std::string_view text) {
    json j;
    try {
        j = json::parse(KeepNegativeZero(text));
    } catch (const json::exception& e) { // a syntax error, or a number beyond a double (1e400)
        std::string what = e.what();
        // The library's messages start with a bracketed exception id; only the part after it is
        // kept.
        if (auto at = what.find("] "); at != std::string::npos)
            what = what.substr(at + 2);
        throw SaveJsonError("$: malformed JSON: " + what);
    }
    Path root{nullptr, nullptr};
    GameData d;
    // The root goes straight to ParseRecord, not through the pointer overload, so a top-level null
    // is an error and not an empty save.
    ParseRecord(j, root, d);
    return d;
}

} // namespace SaveJson
