#pragma once
// Reads the save file straight into the records, with no object graph between, when the
// file has the layout that the game and the runtime's serializer write: the class metadata
// exactly the save file's, every object after its first reference, each string inline where
// first met. Anything else, damaged files included, gives nothing: the caller then reads the
// file through the graph, which accepts every well-formed layout and names what is wrong.
#include "save/GameData.h"

#include <cstdint>
#include <optional>
#include <span>

namespace SaveReader {

std::optional<GameData> TryRead(std::span<const std::uint8_t> bytes);

} // namespace SaveReader
