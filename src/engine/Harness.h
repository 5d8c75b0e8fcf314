#pragma once
// Drives an engine headless for tests and tools: fixed frame time, touches and clicks at
// screen positions, and what the game logged and played.
#include "engine/Engine.h"

namespace engine {

class Harness {
  public:
    explicit Harness(std::uint64_t seed = 1);

    Engine& engine() { return engine_; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    double time() const { return engine_.clock().time; }

    // A finger down in the next frame, and up in the one after; both frames are stepped.
    void Tap(Vec2 screen, int finger = 0);
    // A left click (mouse down, then up a frame later); both frames are stepped.
    void Click(Vec2 screen);

    const std::vector<std::string>& log() const { return engine_.log().lines(); }

  private:
    Engine engine_;
};

} // namespace engine
