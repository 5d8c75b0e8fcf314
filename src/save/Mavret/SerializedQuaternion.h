#pragma once
// A rotation in a form the save file can store. All zero by default, which is not the
// identity rotation.

namespace Mavret {

struct SerializedQuaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

} // namespace Mavret
