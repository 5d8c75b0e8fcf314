#pragma once
// GameData to and from the object graph of the save file. The graph is the one the
// runtime's serializer makes of these records: the game's classes in the Assembly-CSharp
// library, lists as the system list class with _items, _size and _version, the play time
// as a TimeSpan primitive, equal strings as one string object.
#include "nrbf/Graph.h"
#include "save/GameData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

// The graph has a GameData root but its records do not have the save file's shape. The
// message names the member path and the problem.
class SaveGraphError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace SaveGraph {

nrbf::Graph ToGraph(const GameData& data);

// The GameData at the root, or nothing when the root is an object of another class.
// Throws SaveGraphError when the GameData graph is ill-shaped.
std::optional<GameData> FromGraph(const nrbf::Graph& graph);

// The bytes of the save file.
std::vector<std::uint8_t> Encode(const GameData& data);

// The save file's GameData, or nothing when its root is of another class. Throws
// nrbf::FormatError for a malformed stream and SaveGraphError for ill-shaped records.
std::optional<GameData> Decode(std::span<const std::uint8_t> bytes);

} // namespace SaveGraph
