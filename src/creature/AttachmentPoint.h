#pragma once
// A place on the heart or on a body part where one other part can hang. On a part it sits on
// a direct child of the part's root, so the owning part is the point's parent.
#include "creature/AttachmentPointOrientation.h"
#include "engine/Component.h"

namespace engine {
class Registry;
}

class BodyPart;

class AttachmentPoint : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    bool isOccupied = false;
    engine::Ref<BodyPart> occupiedBy;
    AttachmentPointOrientation attachmentPointOrientation = AttachmentPointOrientation::Right;
    // The point's position in its controller's list; saved records name points by it.
    int attachmentPointIndex = 0;

    void CloseToAttachment(BodyPart* _occupiedBy);
    void OpenToAttachment();
};
