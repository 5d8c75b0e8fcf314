#pragma once
// The check of the whole content that start-up makes: every scene of the scene list with all
// that it refers to, the scene indices, and every picture and sound clip. The game compiles
// the boot scene first and each other scene when it first loads it; this check compiles the
// rest into the same Content meanwhile, scene by scene in the list's order, so that a faulty
// document anywhere still stops the game with the error start-up gave, and the scenes are
// ready by the time the game goes to them. It runs on a thread of its own, or at once where
// there are no threads (the web build).
#include "engine/Content.h"

#include <atomic>
#include <exception>
#include <thread>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define CHIMERA_START_CHECK_THREAD 1
#endif

class StartCheck {
  public:
    // Without threads, throws the check's first error.
    explicit StartCheck(engine::Content& content);
    // Stops the check between scenes and waits for it.
    ~StartCheck();
    StartCheck(const StartCheck&) = delete;
    StartCheck& operator=(const StartCheck&) = delete;

    // Throws the check's first error once it is done; nothing while it runs.
    void Poll() const;
    // Waits for the check; throws its first error.
    void Wait();

  private:
    void Run();

    engine::Content& content_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::exception_ptr error_; // written before done_, read after it
#ifdef CHIMERA_START_CHECK_THREAD
    std::thread thread_;
#endif
};
