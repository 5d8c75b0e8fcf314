#pragma once
#include "engine/Content.h"
#include "engine/WholeFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::content {

// What is wrong with a media file at first sight, given how reading it went and what it
// holds: missing, not a regular file, or not starting the way its format does. Decoding it
// whole is for the full check, or the layer that draws or plays it.
std::optional<std::string> AtFirstSight(const std::filesystem::path& p, MediaUse::Kind kind,
                                        const std::optional<FileFault>& fault,
                                        const std::vector<std::uint8_t>& bytes);

} // namespace engine::content
