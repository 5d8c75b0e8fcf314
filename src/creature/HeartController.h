#pragma once
// The heart on the creature's root: its mesh and collider show only while the creature has
// no parts, and it re-centres the creature on its parts.
#include "engine/Component.h"

namespace engine {
class BoxCollider;
class MeshShape;
class Registry;
} // namespace engine

class AttachmentPoint;
class Creature;

class HeartController : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    // All four are found on the same object on creation.
    engine::Ref<engine::MeshShape> heartMesh;
    engine::Ref<engine::BoxCollider> heartCollider;
    engine::Ref<::Creature> creature;
    engine::Ref<AttachmentPoint> heartAttachmentPoint;

    void OnCreate() override;
    // Mesh and collider are enabled exactly when the creature has no body parts.
    void ToggleHeartMesh();
    // Moves the root to the centre of its parts (they stay put), then tweens it to
    // (0, 1.5, 0) over half a second.
    void RepositionToCenter();
};
