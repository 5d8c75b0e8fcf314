/*
 * Enters the collider in the engine's physics on creation and removes it on destruction.
 */
#include "engine/BoxCollider.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

void BoxCollider::OnCreate() {
    engine().physics().Add(*this);
}

void BoxCollider::OnDestroy() {
    engine().physics().Remove(*this);
}

} // namespace engine
