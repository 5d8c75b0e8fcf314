#pragma once
// What check-content warns of in content that loads: authored choices that the game plays as
// written but that a player is unlikely to get out of.
#include <filesystem>
#include <string>
#include <vector>

// One line per room document of kind Random, naming its file relative to `contentDir`.
std::vector<std::string> ContentWarnings(const std::filesystem::path& contentDir);
