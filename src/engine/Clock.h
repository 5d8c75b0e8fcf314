#pragma once
// Scaled and real time of the running game, advanced once per frame.
#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;         // scaled seconds since start
    double realTime = 0;     // unscaled seconds since start
    float deltaTime = 0;     // scaled seconds of this frame
    float realDeltaTime = 0; // unscaled seconds of this frame
    float timeScale = 1;
    bool paused = false; // a paused game clock stands still; real time runs on
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;
    int sleepTimeout = 0; // -1: the screen never sleeps

    void Advance(double realSeconds) {
        const double scaled = paused ? 0.0 : realSeconds * timeScale;
        realDeltaTime = static_cast<float>(realSeconds);
        realTime += realSeconds;
        deltaTime = static_cast<float>(scaled);
        time += scaled;
        ++frameCount;
    }
};

} // namespace engine
