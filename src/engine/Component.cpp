/*
 * Reaches the transform, the engine and the routine runner through the owning object, so owner_
 * must be set before any of these calls.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
bool Component::isActiveAndEnabled() const {
    return enabled && owner_->activeInHierarchy();
}
void Component::StartRoutine(Routine routine) {
    engine().StartRoutine(this, std::move(routine));
}

} // namespace engine
