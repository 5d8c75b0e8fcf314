#pragma once
// One body part of a creature: the root of a copy of an item's template. All fields but the
// item are authored on the template.
#include "creature/BodyPartType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "items/Item.h"

#include <memory>

namespace engine {
class Registry;
}

class AttachmentController;

class BodyPart : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    BodyPartType bodyPartType = BodyPartType::Body;
    engine::Ref<AttachmentController> attachmentController; // found on creation
    float distanceToBody = 0;             // how far a new part moves towards the part it hangs on
    engine::Vec3 mirrorModifier{0, 0, 0}; // Euler degrees for a Limb on a Right or Back point
    engine::Vec3 topModifier{0, 0, 0};    // Euler degrees for a Limb on a Top point

    // The item the part was made from; null for a copy whose template authors none.
    const std::shared_ptr<::Item>& Item() const { return _item; }
    void SetItem(std::shared_ptr<::Item> item) { _item = std::move(item); }

    // Finds the controller and, when the template authors an item, takes the catalogue's
    // current data for it.
    void OnCreate() override;
    // Replaces the item by a new one of the catalogue's blueprint with the same id and level.
    void SyncItemInfoFromItemDb();

  private:
    std::shared_ptr<::Item> _item;
    ::Item _authoredItem; // blueprint id and level as the template sets them
};
