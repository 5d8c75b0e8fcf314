/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "ambience/RotateRings.h"
#include "engine/Registry.h"

#include "engine/Engine.h"

void RotateRings::OnUpdate() {
    transform().Rotate({1, 0, 0}, speed * engine().clock().deltaTime, true);
}

void RotateRings::Register(engine::Registry& r) {
    r.Component<RotateRings>("RotateRings").Field("speed", &RotateRings::speed);
}
