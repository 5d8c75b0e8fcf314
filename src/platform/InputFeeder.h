#pragma once
// Turns SDL's events into the engine's input: touch-screen fingers become touches (pixels of
// the drawing surface, y up), the left mouse button is finger 0 (or, for the editor, the
// mouse itself), and the wheel and a touch pad's pinch become a two-finger pinch about the
// pointer.
#include "engine/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>

union SDL_Event;

namespace engine {
class Engine;
}

namespace platform {

class InputFeeder {
  public:
    // With `editorMouse` the mouse stays a mouse instead of finger 0.
    explicit InputFeeder(bool editorMouse = false) : editorMouse_(editorMouse) {}

    // Feeds one event into the engine. `windowSize` is the window in SDL's coordinates (mouse
    // events), `drawable` the drawing surface in pixels, which the engine's screen size is.
    void Feed(const SDL_Event& event, engine::Engine& engine, engine::Vec2 windowSize,
              engine::Vec2 drawable);
    // Once a frame, before its events: feeds the next step of a pinch in progress, so that its
    // fingers come down in one frame, move apart in the next and lift in the one after.
    void BeginFrame(engine::Engine& engine);
    // Lifts every finger that is down, for a window that lost the focus and may never see the
    // finger or button come up.
    void ReleaseAll(engine::Engine& engine);

    // Finger ids of the two fingers of a wheel or touch-pad pinch, apart from real ones.
    static constexpr int kPinchFingers[2] = {100, 101};
    // Half the distance between the pinch's fingers as it begins, in pixels.
    static constexpr float kPinchSpan = 120;
    // How much one wheel notch spreads or closes the fingers.
    static constexpr float kWheelStep = 0.1f;

  private:
    int FingerFor(std::int64_t touch, std::int64_t finger);
    void Pinch(engine::Engine& engine, engine::Vec2 centre, float factor);

    bool editorMouse_;
    bool mouseDown_ = false;
    engine::Vec2 pointer_{0, 0}; // the last mouse position, in engine pixels
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_; // SDL finger to engine id
    std::deque<std::function<void(engine::Engine&)>> pinchSteps_;
};

} // namespace platform
