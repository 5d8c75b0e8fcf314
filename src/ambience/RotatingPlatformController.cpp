/*
 * Turns the object a little on each update and, when `yoyo` is set at the start, leaves the
 * bobbing to a tween chain that runs beside it.
 */
#include "ambience/RotatingPlatformController.h"
#include "engine/Registry.h"

#include "ambience/Bobbing.h"
#include "engine/Engine.h"

void RotatingPlatformController::OnStart() {
    if (yoyo)
        ambience::StartBobbing(*this, upperLimit, lowerLimit, delay);
}

void RotatingPlatformController::OnUpdate() {
    // The sign of `direction` sets the way round: -1 with speed 90 and a frame of 0.02 s gives
    // -1.8 degrees.
    const float angle = direction * rotateSpeed * engine().clock().deltaTime;
    // The last argument of Rotate picks the object's own axis (true) or the world's (false).
    if (rotateHorizontal)
        transform().Rotate({0, 1, 0}, angle, false);
    else
        transform().Rotate({0, 0, 1}, angle, true);
}

void RotatingPlatformController::Register(engine::Registry& r) {
    using R = RotatingPlatformController;
    r.Component<R>("RotatingPlatformController")
        .Field("upperLimit", &R::upperLimit)
        .Field("lowerLimit", &R::lowerLimit)
        .Field("delay", &R::delay)
        .Field("rotateSpeed", &R::rotateSpeed)
        .Field("direction", &R::direction)
        .Field("yoyo", &R::yoyo)
        .Field("rotateHorizontal", &R::rotateHorizontal);
}
