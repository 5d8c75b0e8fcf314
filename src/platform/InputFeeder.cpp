/*
 * Turns each SDL event into presses, moves and releases on the engine's input, after converting
 * its position to drawable pixels with y up. Feed does the sorting: real touches go through the
 * finger map, the mouse acts as finger 0 or as a mouse, and wheel and touch-pad gestures go to
 * Pinch. A pinch only presses its fingers at once; its other steps wait in a queue that BeginFrame
 * empties one step a call. The finger map, the mouse flag and that queue together record what is
 * held down, which is what ReleaseAll uses to lift it.
 */
#include "platform/InputFeeder.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace platform {

namespace {

// A touch pad moves a pointer: its fingers are gestures, not touches of the screen.
bool IsTouchScreen(SDL_TouchID touch) {
    // A device of unknown type is neither of these two, so it counts as a touch screen.
    return SDL_GetTouchDeviceType(touch) != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE &&
           SDL_GetTouchDeviceType(touch) != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// Scales window coordinates to drawable pixels and flips y. With a 540 x 960 window on a 1080 x
// 1920 surface the scale is 2, so (270, 240) becomes (540, 1920 - 480) = (540, 1440).
engine::Vec2 FromWindow(int x, int y, engine::Vec2 window, engine::Vec2 drawable) {
    // Guards the division below; written as a negation so that a NaN size is turned away too.
    if (!(window.x > 0 && window.y > 0))
        return {0, 0};
    const engine::Vec2 scale = drawable / window;
    return {x * scale.x, drawable.y - y * scale.y};
}

} // namespace

// Gives a touch its engine id, the same one for as long as its entry stays in the map.
int InputFeeder::FingerFor(std::int64_t touch, std::int64_t finger) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end())
        return it->second;
    // The lowest id not held, as phones number their fingers; the mouse holds 0 while down.
    std::set<int> used;
    for (const auto& [k, id] : fingers_)
        used.insert(id);
    if (mouseDown_ && !editorMouse_)
        used.insert(0);
    // With ids 0 and 2 taken, the search stops at 1.
    int id = 0;
    while (used.count(id))
        ++id;
    fingers_[key] = id;
    return id;
}

// Presses both fingers now and queues the move and the release. A factor of 1.1 takes each finger
// from 120 to 132 pixels from the centre, so the gap grows from 240 to 264.
void InputFeeder::Pinch(engine::Engine& e, engine::Vec2 centre, float factor) {
    if (!pinchSteps_.empty())
        return; // one pinch at a time; the wheel turns faster than fingers move
    const engine::Vec2 from(kPinchSpan, 0);
    const engine::Vec2 to = from * factor;
    e.input().PressFinger(kPinchFingers[0], centre - from);
    e.input().PressFinger(kPinchFingers[1], centre + from);
    // Captures by value, because the step runs in a later frame, when this call's locals are gone.
    pinchSteps_.push_back([=](engine::Engine& en) {
        en.input().MoveFinger(kPinchFingers[0], centre - to);
        en.input().MoveFinger(kPinchFingers[1], centre + to);
    });
    pinchSteps_.push_back([](engine::Engine& en) {
        en.input().ReleaseFinger(kPinchFingers[0]);
        en.input().ReleaseFinger(kPinchFingers[1]);
    });
}

void InputFeeder::BeginFrame(engine::Engine& e) {
    if (pinchSteps_.empty())
        return;
    // Taken out of the queue before it runs, since popping destroys the stored function. After the
    // release step the queue is empty, so an event of that same frame can start the next pinch.
    auto step = std::move(pinchSteps_.front());
    pinchSteps_.pop_front();
    step(e);
}

void InputFeeder::Feed(const SDL_Event& ev, engine::Engine& e, engine::Vec2 window,
                       engine::Vec2 drawable) {
    engine::Input& in = e.input();
    switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!IsTouchScreen(ev.tfinger.touchId))
            return;
        // SDL gives touch positions as fractions of the window with y down, so the window size is
        // not needed here: y = 0.25 on a 1920 pixel surface becomes 1440.
        const engine::Vec2 at(ev.tfinger.x * drawable.x, (1 - ev.tfinger.y) * drawable.y);
        const auto key =
            std::make_pair(std::int64_t(ev.tfinger.touchId), std::int64_t(ev.tfinger.fingerId));
        if (ev.type == SDL_FINGERDOWN) {
            // Down again without having come up: the old touch ends first.
            if (auto old = fingers_.find(key); old != fingers_.end()) {
                in.ReleaseFinger(old->second);
                // With the entry gone, FingerFor treats the touch as new and picks the lowest free
                // id again.
                fingers_.erase(old);
            }
            in.PressFinger(FingerFor(key.first, key.second), at);
            return;
        }
        auto it = fingers_.find(key);
        if (it == fingers_.end())
            return; // a finger that came down before the window saw it
        if (ev.type == SDL_FINGERMOTION) {
            in.MoveFinger(it->second, at);
        } else {
            // The lift can carry a newer position than the last motion, so the finger goes there
            // before it is released.
            in.MoveFinger(it->second, at);
            in.ReleaseFinger(it->second);
            fingers_.erase(it);
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID)
            return; // SDL's copy of a touch, which came as a finger already
        // Kept up to date with no button held as well, because a pinch is centred on it.
        pointer_ = FromWindow(ev.motion.x, ev.motion.y, window, drawable);
        if (editorMouse_)
            in.SetMousePosition(pointer_);
        else if (mouseDown_)
            in.MoveFinger(0, pointer_);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID)
            return;
        pointer_ = FromWindow(ev.button.x, ev.button.y, window, drawable);
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        if (editorMouse_) {
            // Left, right and middle become 0, 1 and 2, the numbers ReleaseAll runs through.
            const int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                               : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                               : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                       : -1;
            in.SetMousePosition(pointer_);
            in.SetMouseButton(button, down);
            return;
        }
        // Dropping a change to the state already held also swallows the release of a press that
        // was refused below, or one that comes after ReleaseAll.
        if (ev.button.button != SDL_BUTTON_LEFT || down == mouseDown_)
            return;
        // A touch holds finger 0: the mouse waits rather than take over that finger, whose
        // touch would then end where the mouse let go.
        if (down && std::any_of(fingers_.begin(), fingers_.end(),
                                [](const auto& held) { return held.second == 0; }))
            return;
        mouseDown_ = down;
        if (down) {
            in.PressFinger(0, pointer_);
        } else {
            in.MoveFinger(0, pointer_);
            in.ReleaseFinger(0);
        }
        return;
    }
    case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0)
            return;
        // One notch up gives a factor of 1.1, one notch down 0.9.
        Pinch(e, pointer_, 1 + kWheelStep * float(ev.wheel.y));
        return;
    case SDL_MULTIGESTURE:
        if (IsTouchScreen(ev.mgesture.touchId) || ev.mgesture.dDist == 0)
            return; // a touch screen's fingers reach the engine themselves
        Pinch(e, pointer_, 1 + ev.mgesture.dDist);
        return;
    default:
        return;
    }
}

void InputFeeder::ReleaseAll(engine::Engine& e) {
    if (!pinchSteps_.empty()) {
        // The queued steps go first, or BeginFrame would later move and release fingers that are
        // already up.
        pinchSteps_.clear();
        e.input().ReleaseFinger(kPinchFingers[0]);
        e.input().ReleaseFinger(kPinchFingers[1]);
    }
    for (const auto& [key, id] : fingers_)
        e.input().ReleaseFinger(id);
    // Later motion or lift events of these touches find no entry and are ignored until the finger
    // comes down anew.
    fingers_.clear();
    if (mouseDown_ && !editorMouse_)
        e.input().ReleaseFinger(0);
    // The editor's button presses are not recorded here, so all three are released whether held or
    // not.
    if (editorMouse_)
        for (int b = 0; b < 3; ++b)
            e.input().SetMouseButton(b, false);
    mouseDown_ = false;
}

} // namespace platform
