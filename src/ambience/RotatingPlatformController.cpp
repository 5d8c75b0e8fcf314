#include "ambience/RotatingPlatformController.h"

#include "ambience/Bobbing.h"
#include "engine/Engine.h"

void RotatingPlatformController::OnStart() {
    if (yoyo)
        ambience::StartBobbing(*this, upperLimit, lowerLimit, delay);
}

void RotatingPlatformController::OnUpdate() {
    const float angle = direction * rotateSpeed * engine().clock().deltaTime;
    if (rotateHorizontal)
        transform().Rotate({0, 1, 0}, angle, false);
    else
        transform().Rotate({0, 0, 1}, angle, true);
}
