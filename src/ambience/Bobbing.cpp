/*
 * Keeps an object moving up and down through a chain of tweens, where the end of one move starts
 * the next in the other direction. The owner is held by Ref and looked up again at each link, so
 * the chain stops once the component is gone.
 */
#include "ambience/Bobbing.h"

#include "engine/Engine.h"
#include "engine/Tweens.h"

namespace ambience {

namespace {

constexpr float kMoveSeconds = 1.0f;

void Move(engine::Ref<engine::Component> owner, float upperLimit, float lowerLimit, bool up) {
    engine::Component* c = owner.get();
    if (!c)
        return; // the mover was removed: the chain ends
    engine::GameObject& object = c->gameObject();
    // The limits are distances from the current position: from y 0 with both at 2, the targets are
    // 2, 0, 2 and so on.
    engine::Vec3 target = object.transform().position();
    target.y += up ? upperLimit : -lowerLimit;
    c->engine()
        .tweens()
        .Move(&object, target, kMoveSeconds)
        .OnComplete(
            [owner, upperLimit, lowerLimit, up] { Move(owner, upperLimit, lowerLimit, !up); });
}

engine::Routine DelayedStart(engine::Ref<engine::Component> owner, float upperLimit,
                             float lowerLimit, float delay) {
    co_await engine::Wait{delay};
    Move(owner, upperLimit, lowerLimit, true);
}

} // namespace

void StartBobbing(engine::Component& owner, float upperLimit, float lowerLimit, float delay) {
    if (delay != 0)
        owner.StartRoutine(DelayedStart(&owner, upperLimit, lowerLimit, delay));
    else
        Move(&owner, upperLimit, lowerLimit, true);
}

} // namespace ambience
