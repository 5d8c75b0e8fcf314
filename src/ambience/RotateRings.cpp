#include "ambience/RotateRings.h"

#include "engine/Engine.h"

void RotateRings::OnUpdate() {
    transform().Rotate({1, 0, 0}, speed * engine().clock().deltaTime, true);
}
