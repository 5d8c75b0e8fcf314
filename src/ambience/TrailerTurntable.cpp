/*
 * Turns the referenced object, not its own, by an angle for each axis scaled by the frame time.
 * With no target, or one already destroyed, the update does nothing.
 */
#include "ambience/TrailerTurntable.h"
#include "engine/Registry.h"

#include "engine/Engine.h"

void TrailerTurntable::OnUpdate() {
    if (engine::GameObject* target = transformToRotate.get())
        target->transform().Rotate(rotationSpeed * engine().clock().deltaTime, true);
}

void TrailerTurntable::Register(engine::Registry& r) {
    r.Component<TrailerTurntable>("TrailerTurntable")
        .Field("transformToRotate", &TrailerTurntable::transformToRotate)
        .Field("rotationSpeed", &TrailerTurntable::rotationSpeed);
}
