/*
 * Keeps both ends of a link in step: the part's attachedTo and the occupied state of the point it
 * names. SetAttachmentAndClose does not open a point the part hung on before, so RemoveAttachment
 * has to come first when a part moves. ReleaseAllButBodies leaves the unlinking to the scene's
 * CreatureEditor.
 */
#include "creature/AttachmentController.h"

#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/CreatureEditor.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void AttachmentController::SetAttachmentAndClose(AttachmentPoint* _attachmentPoint,
                                                 BodyPart* _occupiedBy) {
    attachedTo = _attachmentPoint;
    if (_attachmentPoint)
        _attachmentPoint->CloseToAttachment(_occupiedBy);
}

void AttachmentController::RemoveAttachment() {
    if (AttachmentPoint* point = attachedTo.get())
        point->OpenToAttachment();
    attachedTo = nullptr;
}

void AttachmentController::ReleaseAllButBodies() {
    CreatureEditor* builder = CreatureEditor::Current();
    for (const auto& ref : attachmentPoints) {
        AttachmentPoint* point = ref.get();
        BodyPart* part = point && point->isOccupied ? point->occupiedBy.get() : nullptr;
        // An empty slot, a free point and a point whose part was destroyed all give null here and
        // are skipped along with Body parts.
        if (!part || part->bodyPartType == BodyPartType::Body)
            continue;
        if (!builder) {
            engine().log().Warning("AttachmentController: no builder in this scene to take back '" +
                                   part->gameObject().name + "'; it stays on the creature");
            continue;
        }
        builder->ReturnConnectedPart(*part);
    }
}

void AttachmentController::Register(engine::Registry& r) {
    r.Component<AttachmentController>("AttachmentController")
        .Field("attachmentPoints", &AttachmentController::attachmentPoints);
}
