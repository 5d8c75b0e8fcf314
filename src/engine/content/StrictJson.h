#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace engine::content {

// Parses a document, refusing a key written twice in one object (a ContentError naming
// `file` and the key's path).
nlohmann::json ParseWithoutDuplicateKeys(const std::string& text, const std::string& file);

} // namespace engine::content
