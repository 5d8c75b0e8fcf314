#pragma once
// Drives an engine headless for tests and tools: fixed frame time, touches and clicks at
// screen positions, and what the game logged and played.
#include "engine/Engine.h"

#include <optional>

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
    // Where the main camera shows the active object called `name`; nothing when there is no
    // such object or camera, or the object is behind the camera.
    std::optional<Vec2> ScreenPointOf(const std::string& name);
    // A tap on that point; false (and nothing stepped) when there is none.
    bool TapObject(const std::string& name, int finger = 0);

    const std::vector<std::string>& log() const { return engine_.log().lines(); }

  private:
    Engine engine_;
};

} // namespace engine
