#pragma once
// The links of one body part: the point it hangs on and its own points. Every operation
// that makes or breaks a link writes both ends.
#include "engine/Component.h"

#include <vector>

namespace engine {
class Registry;
}

class AttachmentPoint;
class BodyPart;

class AttachmentController : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    // The point this part hangs on; empty while free (or once that point is destroyed).
    engine::Ref<AttachmentPoint> attachedTo;
    // The part's own points in authored order: attachmentPoints[k] has index k.
    std::vector<engine::Ref<AttachmentPoint>> attachmentPoints;

    // Hangs the part on the point and marks the point occupied by `_occupiedBy`.
    void SetAttachmentAndClose(AttachmentPoint* _attachmentPoint, BodyPart* _occupiedBy);
    // Opens the point the part hangs on, if it still exists, and frees the part.
    void RemoveAttachment();
    // Hands every non-Body part hanging on this part's points to the builder, which takes
    // it out of the creature; Body parts stay.
    void ReleaseAllButBodies();
};
