#pragma once
// A vector in a form the save file can store.

namespace Mavret {

struct SerializedVector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

} // namespace Mavret
