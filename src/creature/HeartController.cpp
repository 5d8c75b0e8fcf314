/*
 * Finds its sibling components once at creation, and later calls use those references to show or
 * hide the heart, or centre the object and tween it into place.
 */
#include "creature/HeartController.h"

#include "core/Mavret/TransformHelper.h"
#include "creature/AttachmentPoint.h"
#include "creature/Creature.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/MeshShape.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"

void HeartController::OnCreate() {
    heartMesh = gameObject().GetComponent<engine::MeshShape>();
    heartCollider = gameObject().GetComponent<engine::BoxCollider>();
    creature = gameObject().GetComponent<::Creature>();
    heartAttachmentPoint = gameObject().GetComponent<AttachmentPoint>();
}

void HeartController::ToggleHeartMesh() {
    // A missing creature counts as bare, so the heart shows without one.
    const bool bare = !creature || !creature->HasBodyParts();
    if (heartMesh)
        heartMesh->enabled = bare;
    if (heartCollider)
        heartCollider->enabled = bare;
}

void HeartController::RepositionToCenter() {
    // Centring has to come first, so that the tween starts from the centre of the parts.
    Mavret::TransformHelper::CenterOnChildred(gameObject());
    engine().tweens().Move(&gameObject(), engine::Vec3(0, 1.5f, 0), 0.5f);
}

void HeartController::Register(engine::Registry& r) {
    r.Component<HeartController>("HeartController");
}
