#pragma once
// Timed routines: coroutines that wait for scaled seconds, real seconds or one frame.
//   Routine Blink() { co_await Wait(0.5f); ... co_await NextFrame(); ... }
// A wait of t seconds ends on the first frame after t has passed.
#include "engine/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Engine;

enum class WaitKind { None, Scaled, Real, Frame };

class Routine {
  public:
    struct promise_type {
        Engine* engine = nullptr;
        WaitKind kind = WaitKind::None;
        double until = 0;        // time at which a timed wait is over
        std::uint64_t frame = 0; // frame a NextFrame wait was made in
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Seconds of scaled game time. A value made once can be awaited again and again.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time: ignores the time scale and pauses of the game clock.
struct WaitReal {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace engine
