#pragma once
// Turns the frame's touches into the game's gestures: one finger begins, moves, holds still
// or ends; two fingers pinch. A frame whose first finger is over the user interface raises
// nothing, so a tap on a button never reaches the scene. Fills the hub's InputManager slot.
#include "builder/TouchEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <optional>

namespace engine {
class Registry;
}

class InputManager : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    ::OnTouchPhaseBegan OnTouchPhaseBegan;
    ::OnTouchPhaseMoved OnTouchPhaseMoved;
    ::OnTouchPhaseEnded OnTouchPhaseEnded;
    ::OnTouchPhaseStationary OnTouchPhaseStationary;
    ::OnPinchIn OnPinchIn;
    ::OnPinchOut OnPinchOut;

    // Pixels a touch must travel on either axis before it counts as a swipe.
    float swipeThreshold = 20;

    void OnCreate() override;
    void OnUpdate() override;
    // Right, up, left or down from where the touch began to its latest move; zero below the
    // threshold, and at exactly -45 degrees.
    engine::Vec2 GetSwipeDirection() const;

    float StationaryDuration() const { return _stationaryDuration; }

  private:
    void SingleTouch(const engine::Touch& touch);
    void TwoTouches(const engine::Touch& first, const engine::Touch& second);

    // Fingers 0 and 1 as last stored in a two-finger frame; none before the first.
    std::optional<std::array<engine::Vec2, 2>> _previousTouchPositions;
    engine::Vec2 _touchBefore{0, 0};
    engine::Vec2 _touchAfter{0, 0};
    float _stationaryDuration = 0;
};
