#pragma once
// A 2D vector record; it does not occur in the save file.

namespace Mavret {

struct SerializedVector2 {
    float x = 0;
    float y = 0;
};

} // namespace Mavret
