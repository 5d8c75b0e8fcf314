#pragma once
// The saved links of one body part: the point it hangs on and the state of its own points.
#include "save/Nullable.h"
#include "save/SerializedAttachmentPoint.h"
#include "save/SerializedAttachmentPointIndex.h"

#include <memory>

struct SerializedAttachmentController {
    std::shared_ptr<SerializedAttachmentPointIndex> attachedToIndex; // null: hangs on nothing
    NullableList<std::shared_ptr<SerializedAttachmentPoint>> attachmentPoints =
        std::vector<std::shared_ptr<SerializedAttachmentPoint>>{};
};
