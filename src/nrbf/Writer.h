#pragma once
// Writes a graph as an MS-NRBF stream laid out the way the runtime's serializer does it:
// the root first, then every referenced object in the order first met (breadth first);
// a library record before its first use; class metadata once per class, ClassWithId
// after; each string object inline where first met and referenced after.
#include "nrbf/Graph.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace nrbf {

// Raised when the graph cannot be written: no root, or a value that does not fit its
// declared member type.
class WriteError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

std::vector<std::uint8_t> Write(const Graph& graph);

} // namespace nrbf
