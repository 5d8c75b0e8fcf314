#pragma once
#include "engine/Content.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::content {

// What is wrong with a media file at first sight: missing, not a regular file, or not
// starting the way its format does. Decoding it whole is for the layer that draws or plays it.
std::optional<std::string> AtFirstSight(const std::filesystem::path& p, MediaUse::Kind kind);

} // namespace engine::content
