#include "engine/content/Messages.h"

#include <algorithm>
#include <string_view>

namespace engine::content {

using json = nlohmann::json;

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

namespace {

constexpr std::size_t kShownLength = 40;

} // namespace

// A string as JSON, of no more than its first kShownLength bytes (cut between characters).
std::string ShortString(const std::string& s) {
    std::size_t end = std::min(s.size(), kShownLength);
    while (end < s.size() && end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return json(s.substr(0, end)).dump();
}

namespace {

// Appends the start of `v` as JSON, until `out` is longer than kShownLength. Each level of
// nesting adds a character, so the recursion stops within kShownLength levels however deep
// the value goes, and a huge value is not written out whole.
void AppendShort(const json& v, std::string& out) {
    if (out.size() > kShownLength)
        return;
    if (v.is_string()) {
        out += ShortString(v.get_ref<const std::string&>());
    } else if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        for (auto it = v.begin(); it != v.end() && out.size() <= kShownLength; ++it) {
            if (it != v.begin())
                out += ',';
            if (v.is_object())
                out += ShortString(it.key()) + ':';
            AppendShort(*it, out);
        }
        out += v.is_array() ? ']' : '}';
    } else {
        out += v.dump();
    }
}

} // namespace

// A value as the author wrote it, cut short.
std::string Shown(const json& v) {
    std::string s;
    AppendShort(v, s);
    return s.size() > kShownLength ? s.substr(0, kShownLength - 3) + "..." : s;
}

// "a Palette", "an AudioClip".
std::string WithArticle(const std::string& name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOUaeiou").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

const char* ArgumentName(Signature s) {
    switch (s) {
    case Signature::None:
        return "nothing";
    case Signature::Float:
        return "a float";
    case Signature::Int:
        return "an int";
    case Signature::Bool:
        return "a bool";
    }
    return "";
}

} // namespace engine::content
