#pragma once
// The saved item of one body part.
#include "save/SerializedItem.h"

#include <memory>

struct SerializedBodyPart {
    std::shared_ptr<SerializedItem> item;
};
