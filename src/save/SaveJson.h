#pragma once
// GameData as canonical JSON: one object with every member present, play time in ticks,
// vectors as [x, y, z] and rotations as [x, y, z, w] of 32-bit floats (-0 for negative
// zero, "NaN", "Infinity" and "-Infinity" as strings), missing records and strings null.
#include "save/GameData.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The text is not JSON, or not of the save record's shape. The message names the member
// path (as $.a.b[2]) and the problem.
class SaveJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace SaveJson {

// One line, without a trailing newline.
std::string Dump(const GameData& data);

GameData Parse(std::string_view text);

} // namespace SaveJson
