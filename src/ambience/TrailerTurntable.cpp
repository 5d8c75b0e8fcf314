#include "ambience/TrailerTurntable.h"

#include "engine/Engine.h"

void TrailerTurntable::OnUpdate() {
    if (engine::GameObject* target = transformToRotate.get())
        target->transform().Rotate(rotationSpeed * engine().clock().deltaTime, true);
}
