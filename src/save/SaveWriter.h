#pragma once
// Writes GameData straight to the bytes of the save file, with no object graph between:
// the same bytes as nrbf::Write(SaveGraph::ToGraph(data)), in the runtime's layout (the
// root, then each object in the order first met; a string inline where first met).
#include "save/GameData.h"

#include <cstdint>
#include <vector>

namespace SaveWriter {

std::vector<std::uint8_t> Write(const GameData& data);

} // namespace SaveWriter
