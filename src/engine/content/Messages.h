#pragma once
// The pieces of content error messages: JSON paths and values as the author wrote them.
#include "engine/Registry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace engine::content {

// Why code cannot copy a template that makes several objects.
inline constexpr const char* kSeveralRoots =
    "makes several objects side by side, which only a scene can copy";
// "a.b", "a[2]": a field's path in a document.
std::string Join(const std::string& path, const std::string& key);
std::string Index(const std::string& path, std::size_t i);
// A string as JSON, cut short.
std::string ShortString(const std::string& s);
// A value as the author wrote it, cut short.
std::string Shown(const nlohmann::json& v);
// "a Palette", "an AudioClip".
std::string WithArticle(const std::string& name);
// "a float", "nothing": what a method or an event passes.
const char* ArgumentName(Signature s);

} // namespace engine::content
