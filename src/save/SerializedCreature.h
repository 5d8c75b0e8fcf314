/*
 * Describes a creature as plain data whose defaults are present but empty, so a new one holds no
 * null pointer or null list.
 */
#pragma once
// The saved creature: the heart's point and three lists parallel to its body parts.
#include "save/Mavret/SerializedTransform.h"
#include "save/Nullable.h"
#include "save/SerializedAttachmentController.h"
#include "save/SerializedAttachmentPoint.h"
#include "save/SerializedBodyPart.h"

#include <memory>

struct SerializedCreature {
    // Allocated at once, so a new creature has a heart point that is free.
    std::shared_ptr<SerializedAttachmentPoint> heartAttachmentPoint =
        std::make_shared<SerializedAttachmentPoint>();
    // An empty list is not a null one: SaveWriter writes it as a list of size 0, not as
    // ObjectNull.
    NullableList<std::shared_ptr<Mavret::SerializedTransform>> transforms =
        std::vector<std::shared_ptr<Mavret::SerializedTransform>>{};
    NullableList<std::shared_ptr<SerializedBodyPart>> bodyParts =
        std::vector<std::shared_ptr<SerializedBodyPart>>{};
    NullableList<std::shared_ptr<SerializedAttachmentController>> attachmentControllers =
        std::vector<std::shared_ptr<SerializedAttachmentController>>{};
};
