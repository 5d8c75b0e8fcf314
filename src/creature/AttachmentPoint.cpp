/*
 * Holds the point's end of a link: whether it is taken, and by which part. AttachmentController
 * calls these methods while it writes the part's end, so calling them alone leaves attachedTo out
 * of step.
 */
#include "creature/AttachmentPoint.h"

#include "creature/BodyPart.h"
#include "engine/Registry.h"

void AttachmentPoint::CloseToAttachment(BodyPart* _occupiedBy) {
    isOccupied = true;
    occupiedBy = _occupiedBy;
}

void AttachmentPoint::OpenToAttachment() {
    isOccupied = false;
    occupiedBy = nullptr;
}

void AttachmentPoint::Register(engine::Registry& r) {
    r.Enum<AttachmentPointOrientation>("AttachmentPointOrientation",
                                       {{"Right", AttachmentPointOrientation::Right},
                                        {"Left", AttachmentPointOrientation::Left},
                                        {"Front", AttachmentPointOrientation::Front},
                                        {"Back", AttachmentPointOrientation::Back},
                                        {"Top", AttachmentPointOrientation::Top},
                                        {"Bottom", AttachmentPointOrientation::Bottom}});
    // The occupied state is not registered, since it changes as parts are hung and freed; only the
    // orientation and index are.
    r.Component<AttachmentPoint>("AttachmentPoint")
        .Field("attachmentPointOrientation", &AttachmentPoint::attachmentPointOrientation)
        .Field("attachmentPointIndex", &AttachmentPoint::attachmentPointIndex);
}
