#pragma once
// The frame's touches (finger id, position in pixels with y up, phase) and the mouse, fed by
// the platform backend or by a test between frames and read by the game during the frame.
#include "engine/Math.h"

#include <map>
#include <vector>

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    explicit Input(Engine&) {}

    // --- feeding: events take effect at the next frame's input step, one phase per frame
    void PressFinger(int fingerId, Vec2 position);
    void MoveFinger(int fingerId, Vec2 position);
    void ReleaseFinger(int fingerId);
    void SetMousePosition(Vec2 position);
    void SetMouseButton(int button, bool down);

    // --- reading, during a frame
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    Vec2 mousePosition() const { return mouse_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Called by the engine at the start of each frame.
    void BeginFrame();

  private:
    enum class Kind { Press, Move, Release, MouseMove, MouseButton };
    struct Event {
        Kind kind;
        int id;
        Vec2 position;
        bool down;
    };
    struct Finger {
        Vec2 position;
        Vec2 previous;
        bool began = false;
        bool ended = false;
    };
    std::vector<Event> queue_;
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 mouse_{0, 0};
    bool held_[3] = {};
    bool wasHeld_[3] = {};
};

} // namespace engine
