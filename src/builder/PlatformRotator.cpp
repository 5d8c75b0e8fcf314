/*
 * Keeps a running target angle that swipes change step by step and hands it to a tween, which does
 * the turning. The slider starts tweens on the same platform but leaves that angle alone.
 */
#include "builder/PlatformRotator.h"

#include "builder/InputManager.h"
#include "core/Hub.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"

void PlatformRotator::OnStart() {
    InputManager* input = Hub::Slot(&Hub::InputManager);
    if (!input) {
        engine().log().Log("PlatformRotator: no InputManager in this scene; swipes do nothing");
        return;
    }
    const engine::Ref<PlatformRotator> self(this);
    input->OnTouchPhaseMoved.AddListener([self](float distance, engine::Vec2 direction) {
        if (PlatformRotator* p = self.get())
            p->OnTouchPhaseMoved(distance, direction);
    });
}

void PlatformRotator::OnTouchPhaseMoved(float, engine::Vec2 direction) {
    // Exact comparison works because GetSwipeDirection returns these very unit vectors or zero.
    if (direction == engine::Vec2(-1, 0) || direction == engine::Vec2(0, -1))
        _currentRotation += rotationSpeed;
    else if (direction == engine::Vec2(1, 0) || direction == engine::Vec2(0, 1))
        _currentRotation -= rotationSpeed;
    else
        return;
    // The target comes from the stored angle, not from the platform's present one, so a swipe
    // event during a running turn still counts in full: three left events at speed 10 aim at 30
    // degrees.
    engine().tweens().Rotate(&gameObject(), engine::Euler(0, _currentRotation, 0), 0.5f);
}

void PlatformRotator::SliderOnValChanged(float value) {
    auto& tweens = engine().tweens();
    tweens.Rotate(&gameObject(), engine::Euler(0, value, 0), 1);
    if (ring1)
        tweens.Rotate(ring1.get(), engine::Euler(value, 0, 0), 1);
    // The fixed -90 about y is part of each target, so this ring keeps its sideways stance while
    // it turns about x.
    if (ring2)
        tweens.Rotate(ring2.get(), engine::Euler(value, -90, 0), 1);
}

void PlatformRotator::Register(engine::Registry& r) {
    r.Component<PlatformRotator>("PlatformRotator")
        .Field("rotationSpeed", &PlatformRotator::rotationSpeed)
        .Field("ring1", &PlatformRotator::ring1)
        .Field("ring2", &PlatformRotator::ring2)
        .Method("SliderOnValChanged", &PlatformRotator::SliderOnValChanged);
}
