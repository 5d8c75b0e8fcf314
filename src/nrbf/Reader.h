#pragma once
// Reads an MS-NRBF stream into a graph. Every input is treated as hostile: reads are
// bounds-checked, allocations are bounded by what the remaining bytes can describe,
// nesting is handled without recursion, ids and references are checked, and anything
// malformed raises FormatError naming the byte offset and what was expected.
#include "nrbf/FormatError.h"
#include "nrbf/Graph.h"

#include <cstdint>
#include <span>

namespace nrbf {

// Reads one graph, up to and including its MessageEnd record; bytes after it are ignored,
// as the runtime does. Method-call records are refused.
Graph Read(std::span<const std::uint8_t> bytes);

} // namespace nrbf
