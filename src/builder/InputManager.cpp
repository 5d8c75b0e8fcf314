/*
 * Reads the touches once per frame and raises one-finger or two-finger events from them, never
 * both in the same frame. Fingers after the second are ignored. The hub slot is filled in OnCreate
 * because CameraZoom and PlatformRotator look it up in their OnStart to add listeners.
 */
#include "builder/InputManager.h"

#include "core/GameManager.h"
#include "core/Hub.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Ui.h"

#include <cmath>

void InputManager::OnCreate() {
    if (Hub* hub = GameManager::Service(&GameManager::Hub))
        hub->InputManager = this;
    else
        engine().log().Log("InputManager: no root hub; gestures reach only direct listeners");
}

void InputManager::OnUpdate() {
    const engine::Input& input = engine().input();
    if (input.touchCount() == 0)
        return;
    const engine::Touch& first = input.GetTouch(0);
    // Only the first finger is tested; a second one over the user interface does not stop a pinch.
    if (engine().ui().IsPointerOverUi(first.position))
        return;
    if (input.touchCount() == 1)
        SingleTouch(first);
    else
        TwoTouches(first, input.GetTouch(1));
}

void InputManager::SingleTouch(const engine::Touch& touch) {
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        _touchBefore = touch.position;
        _stationaryDuration = 0;
        OnTouchPhaseBegan.Invoke(touch);
        break;
    case engine::TouchPhase::Moved:
        // Must be stored before the event is raised, since GetSwipeDirection reads it. The start
        // point stays fixed during the touch, so distance and direction describe the whole stroke,
        // not the last frame's step.
        _touchAfter = touch.position;
        OnTouchPhaseMoved.Invoke(glm::distance(_touchBefore, touch.position), GetSwipeDirection());
        break;
    case engine::TouchPhase::Stationary:
        // Grows only in stationary frames. A move in between pauses the count without resetting
        // it; only a new touch sets it to zero.
        _stationaryDuration += engine().clock().realDeltaTime;
        OnTouchPhaseStationary.Invoke(touch, _stationaryDuration);
        break;
    case engine::TouchPhase::Ended:
        OnTouchPhaseEnded.Invoke(touch);
        break;
    case engine::TouchPhase::Canceled:
        break;
    }
}

void InputManager::TwoTouches(const engine::Touch& first, const engine::Touch& second) {
    const std::array<engine::Vec2, 2> pair{first.position, second.position};
    // A new second finger replaces the stored pair, so a pinch is not measured against the fingers
    // of the one before it.
    if (second.phase == engine::TouchPhase::Began) {
        _previousTouchPositions = pair;
        return;
    }
    if (first.phase != engine::TouchPhase::Moved && second.phase != engine::TouchPhase::Moved)
        return;
    // A pair whose start was swallowed by the user interface has nothing to compare with.
    if (_previousTouchPositions) {
        const auto& before = *_previousTouchPositions;
        // Measured since the last stored pair: fingers 100 pixels apart that move to 130 raise
        // OnPinchOut with 30. Two fingers moving in parallel give 0, which goes to OnPinchIn.
        const float change = glm::distance(pair[0], pair[1]) - glm::distance(before[0], before[1]);
        if (change > 0)
            OnPinchOut.Invoke(change);
        else
            OnPinchIn.Invoke(change);
    }
    _previousTouchPositions = pair;
}

engine::Vec2 InputManager::GetSwipeDirection() const {
    const float dx = _touchAfter.x - _touchBefore.x;
    const float dy = _touchAfter.y - _touchBefore.y;
    // The threshold is strict: with 20, a move of exactly 20 pixels is no swipe. Past it, (30, 30)
    // gives right, (-30, 30) up, (-30, -30) left and (30, -30) nothing.
    if (!(std::abs(dy) > swipeThreshold) && !(std::abs(dx) > swipeThreshold))
        return {0, 0};
    // The sectors of atan2(dy, dx) in degrees, decided on dx and dy themselves so that the
    // boundary angles fall exactly: (-45, 45] right, (45, 135] up, (135, 180] and
    // [-180, -135] left, (-135, -45) down, and -45 itself none.
    if (dx > 0 && -dx < dy && dy <= dx)
        return {1, 0};
    if (dy > 0 && -dy <= dx && dx < dy)
        return {0, 1};
    if (dx < 0 && dx <= dy && dy < -dx)
        return {-1, 0};
    if (dy < 0 && dy < dx && dx < -dy)
        return {0, -1};
    return {0, 0};
}

void InputManager::Register(engine::Registry& r) {
    r.Component<InputManager>("InputManager")
        .Field("swipeThreshold", &InputManager::swipeThreshold);
}
