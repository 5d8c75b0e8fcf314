/*
 * Announces the scene's camera to the hub and shakes it on request. Shake only stores the values;
 * OnUpdate spends them frame by frame and then puts the camera back at the position recorded on
 * creation. That position is taken once, so later moves of the camera do not change where a shake
 * ends.
 */
#include "core/GameCamera.h"

#include "core/GameManager.h"
#include "core/Hub.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void GameCamera::OnCreate() {
    gameCam = gameObject().GetComponent<engine::Camera>();
    _camDefaultPosition = transform().position();
    if (Hub* hub = GameManager::Service(&GameManager::Hub))
        hub->GameCamera = this;
    else
        engine().log().Warning(
            "GameCamera: no root object with a hub; touch ray casts will not find "
            "this camera");
}

// The shake lasts about duration / decreaseFactor seconds: 1 with a factor of 2 runs for half a
// second. The factor has to be above 0, or the duration never runs down.
void GameCamera::Shake(float duration, float intensity, float decreaseFactor) {
    _duration = duration;
    _intensity = intensity;
    _decreaseFactor = decreaseFactor;
}

void GameCamera::OnUpdate() {
    engine::Transform& t = transform();
    if (_duration > 0) {
        _release = false;
        const engine::Vec3 l = t.localPosition;
        const engine::Vec3 r = engine().random().InsideUnitSphere();
        // The offsets build on last frame's position: a random walk in y and z; x stays.
        t.localPosition = {_camDefaultPosition.x, l.y + r.y * _intensity, l.z + r.z * _intensity};
        // Intensity drops by the same amount as the duration, not in proportion to it: from
        // duration 0.5 and intensity 0.8, the last steps are still about 0.3 strong.
        const float dt = engine().clock().deltaTime;
        _duration -= dt * _decreaseFactor;
        _intensity -= dt * _decreaseFactor;
    } else if (!_release) {
        // Runs once after a shake, and once on the first idle frame because _release starts false.
        // From then on OnUpdate leaves the position alone until the next shake.
        _duration = 0;
        t.localPosition = _camDefaultPosition;
        _release = true;
    }
}

void GameCamera::Register(engine::Registry& r) {
    r.Component<GameCamera>("GameCamera"); // everything it holds is set at run time
}
