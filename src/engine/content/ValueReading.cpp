// Plain JSON values read as C++ values, each refused with a message naming its path.
#include "engine/content/Compiler.h"
#include "engine/content/Loader.h"
#include "engine/content/Messages.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace engine::content {

using json = nlohmann::json;

bool Compiler::ReadBool(const json& v, const FieldPath& path) const {
    if (!v.is_boolean())
        Fail(path, "expected true or false, not " + Shown(v));
    return v.get<bool>();
}

// Whole numbers reach this in two stored forms, fraction or integer, and each is range-checked in
// its own form before it is narrowed. The conversions rely on Fail not returning, as nothing after
// it tests the value again.
int Compiler::ReadInt(const json& v, const FieldPath& path) const {
    auto tooLarge = [&] { Fail(path, Shown(v) + " is out of range for a 32-bit integer"); };
    // Written with a point or an exponent (or too long for 64 bits), a whole number is read
    // as a fraction: 2.0 and 1e3 are whole, and 1e20 is one too large.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // An infinite value equals its own truncation, so it passes here and is caught by the
        // range check below.
        if (d != std::trunc(d))
            Fail(path, "expected a whole number, not " + Shown(v));
        // This has to come before the cast, because converting a double outside int's range is
        // undefined. Both bounds are exact as doubles: 2147483647.0 passes and 2147483648.0 does
        // not.
        if (d < INT_MIN || d > INT_MAX)
            tooLarge();
        return static_cast<int>(d);
    }
    if (!v.is_number_integer())
        Fail(path, "expected a whole number, not " + Shown(v));
    // Unsigned values are compared as unsigned: read as signed, 18446744073709551615 would become
    // -1 and seem to fit.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits)
        tooLarge();
    return static_cast<int>(v.get<std::int64_t>());
}

double Compiler::ReadNumber(const json& v, const FieldPath& path) const {
    if (!v.is_number())
        Fail(path, "expected a number, not " + Shown(v));
    const double d = v.get<double>();
    if (!std::isfinite(d))
        Fail(path, Shown(v) + " is out of range");
    return d;
}

// A finite double can still be too large for a float: 1e39 gets through ReadNumber but exceeds
// FLT_MAX, about 3.4e38.
float Compiler::ReadFloat(const json& v, const FieldPath& path) const {
    const double d = ReadNumber(v, path);
    if (std::abs(d) > FLT_MAX)
        Fail(path, Shown(v) + " is out of range");
    return static_cast<float>(d);
}

std::string Compiler::ReadString(const json& v, const FieldPath& path) const {
    if (!v.is_string())
        Fail(path, "expected a string, not " + Shown(v));
    return v.get<std::string>();
}

// Each element is read under its own index path, so a bad second number is reported at index 1 and
// not at the list as a whole.
template <int N>
glm::vec<N, float> Compiler::ReadVector(const json& v, const FieldPath& path) const {
    if (!v.is_array() || v.size() != N)
        Fail(path, "expected a list of " + std::to_string(N) + " numbers, not " + Shown(v));
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i)
        out[i] = ReadFloat(v[i], FieldPath(path, i));
    return out;
}

// The shape is tested here before ReadVector tests it again, so that the message speaks of Euler
// angles.
Quat Compiler::ReadRotation(const json& v, const FieldPath& path) const {
    if (!v.is_array() || v.size() != 3)
        Fail(path, "expected Euler angles in degrees [x, y, z], not " + Shown(v));
    return Euler(ReadVector<3>(v, path));
}

// Stops at the first unknown key and lists the allowed ones. `object` must be a JSON object, since
// key() works on object iterators only.
void Compiler::CheckKeys(const json& object, const FieldPath& path,
                         std::initializer_list<std::string_view> allowed,
                         const std::string& what) const {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string expected;
            for (std::string_view key : allowed)
                expected += (expected.empty() ? "" : ", ") + std::string(key);
            Fail(FieldPath(path, it.key()),
                 "unknown key of " + what + " (expected " + expected + ")");
        }
}

// The result refers into `object` and lives no longer than it does. A key present with a null
// value counts as found.
const json& Compiler::Required(const json& object, const FieldPath& path, const char* key) const {
    auto it = object.find(key);
    if (it == object.end())
        Fail(path, std::string("missing \"") + key + "\"");
    return *it;
}

// `from` lives on this stack frame, so its address is good only for the duration of the Load call.
const Document& Compiler::Refer(const json& v, const FieldPath& path, Kind kind) {
    const std::string target = ReadString(v, path);
    const Origin from{file_, path};
    return loader_.Load(target, &from, kind);
}

// The template's body is in this source file, so a size used elsewhere needs an instantiation here
// to link.
template glm::vec<2, float> Compiler::ReadVector<2>(const json&, const FieldPath&) const;
template glm::vec<3, float> Compiler::ReadVector<3>(const json&, const FieldPath&) const;
template glm::vec<4, float> Compiler::ReadVector<4>(const json&, const FieldPath&) const;

} // namespace engine::content
