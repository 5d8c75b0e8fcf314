#pragma once
// A saved pose: world position, world rotation and local scale.
#include "save/Mavret/SerializedQuaternion.h"
#include "save/Mavret/SerializedVector3.h"

#include <memory>

namespace Mavret {

struct SerializedTransform {
    std::shared_ptr<SerializedVector3> position = std::make_shared<SerializedVector3>();
    std::shared_ptr<SerializedQuaternion> rotation = std::make_shared<SerializedQuaternion>();
    std::shared_ptr<SerializedVector3> localScale = std::make_shared<SerializedVector3>();
};

} // namespace Mavret
