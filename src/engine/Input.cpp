#include "engine/Input.h"

namespace engine {

void Input::PressFinger(int id, Vec2 p) {
    queue_.push_back({Kind::Press, id, p, true});
}
void Input::MoveFinger(int id, Vec2 p) {
    queue_.push_back({Kind::Move, id, p, true});
}
void Input::ReleaseFinger(int id) {
    queue_.push_back({Kind::Release, id, {}, false});
}
void Input::SetMousePosition(Vec2 p) {
    queue_.push_back({Kind::MouseMove, 0, p, false});
}
void Input::SetMouseButton(int b, bool down) {
    if (b >= 0 && b < 3)
        queue_.push_back({Kind::MouseButton, b, {}, down});
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && held_[b];
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && held_[b] && !wasHeld_[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && !held_[b] && wasHeld_[b];
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](const auto& f) { return f.second.ended; });
    for (auto& [id, f] : fingers_) {
        f.previous = f.position;
        f.began = false;
    }
    for (int b = 0; b < 3; ++b)
        wasHeld_[b] = held_[b];

    // A press and a release of one finger, or a click's down and up, never fall in the same
    // frame: what would change a phase twice waits for the next frame.
    std::vector<Event> later;
    std::map<int, bool> phased;
    bool buttonChanged = false;
    for (const Event& e : queue_) {
        if (!later.empty()) { // once one event waits, all after it wait too: order is kept
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Move: {
            if (phased[e.id]) {
                later.push_back(e);
                break;
            }
            if (e.kind == Kind::Press) {
                fingers_[e.id] = Finger{e.position, e.position, true, false};
                phased[e.id] = true;
            } else if (auto it = fingers_.find(e.id); it != fingers_.end()) {
                if (e.kind == Kind::Move)
                    it->second.position = e.position;
                else {
                    it->second.ended = true;
                    phased[e.id] = true;
                }
            }
            break;
        }
        case Kind::MouseMove:
            // A press or release is seen where it happened: moves after it wait a frame.
            if (buttonChanged) {
                later.push_back(e);
                break;
            }
            mouse_ = e.position;
            break;
        case Kind::MouseButton:
            if (buttonChanged) {
                later.push_back(e);
                break;
            }
            buttonChanged = held_[e.id] != e.down;
            held_[e.id] = e.down;
            break;
        }
    }
    queue_ = std::move(later);

    touches_.clear();
    for (auto& [id, f] : fingers_) {
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.deltaPosition = f.position - f.previous;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vec2(0, 0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

} // namespace engine
