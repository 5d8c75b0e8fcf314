#pragma once
// Drives an engine headless for tests and tools: fixed frame time, touches and clicks at
// screen positions, and what the game logged and played.
//
// Errors in the log are faults unless expected: when the harness goes (after its scene), every
// error logged must contain the fragment of an ExpectLoggedError, and every such fragment must
// have been logged; what breaks either rule goes to the reporter, which the test programs set
// to fail the running test.
#include "engine/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Harness {
  public:
    explicit Harness(std::uint64_t seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    double time() const { return engine_->clock().time; }

    // A finger down in the next frame, and up in the one after; both frames are stepped.
    void Tap(Vec2 screen, int finger = 0);
    // A left click (mouse down, then up a frame later); both frames are stepped.
    void Click(Vec2 screen);
    // Where the main camera shows the active object called `name`; nothing when there is no
    // such object or camera, or the object is behind the camera.
    std::optional<Vec2> ScreenPointOf(const std::string& name);
    // A tap on that point; false (and nothing stepped) when there is none.
    bool TapObject(const std::string& name, int finger = 0);

    std::vector<std::string> log() const { return engine_->log().lines(); }

    // Errors containing `fragment` are expected (before or after they are logged), and at
    // least one must be.
    void ExpectLoggedError(std::string fragment);
    // What breaks the rules above so far: one line per unexpected error or missing one.
    std::vector<std::string> LoggedErrorProblems() const;

    using Reporter = std::function<void(const std::string& problem)>;
    // Hears of each problem when a harness goes; unset, problems go unreported. Returns the
    // one it replaces.
    static Reporter SetReporter(Reporter reporter);

  private:
    std::vector<std::string> errors_; // every error logged, even those the ring let go
    std::vector<std::string> expected_;
    std::optional<Engine> engine_; // goes first when the harness does, so its last errors count
};

} // namespace engine
