#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace engine::content {

// Parses a document, refusing a key written twice in one object; every fault is a
// ContentError naming `file` and the key's path, or the line and column where the text stops
// being JSON.
nlohmann::json ParseWithoutDuplicateKeys(const std::string& text, const std::string& file);

} // namespace engine::content
