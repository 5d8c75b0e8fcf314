#pragma once
// What a play script acts through: the running game, one frame at a time, with the touches
// and mouse that the platform would feed it, and a picture of the screen. The headless
// stepper runs at the fixed frame time; a window build steps in real time and draws.
#include "engine/Engine.h"
#include "engine/Input.h"

#include <filesystem>
#include <functional>

class ScriptStepper {
  public:
    explicit ScriptStepper(engine::Engine& engine) : engine_(engine) {}
    virtual ~ScriptStepper() = default;

    engine::Engine& engine() { return engine_; }

    // Runs one frame. False when the game can run no more (its window was closed).
    virtual bool StepFrame() = 0;
    // Writes a picture of the screen; throws std::runtime_error saying why it cannot.
    virtual void Screenshot(const std::filesystem::path& file) = 0;

    // Input for the next frame, by default straight into the engine's Input as the platform
    // feeds it: finger ids, pixels with y up.
    virtual void PressFinger(int id, engine::Vec2 at) { engine_.input().PressFinger(id, at); }
    virtual void MoveFinger(int id, engine::Vec2 at) { engine_.input().MoveFinger(id, at); }
    virtual void ReleaseFinger(int id) { engine_.input().ReleaseFinger(id); }
    virtual void SetMousePosition(engine::Vec2 at) { engine_.input().SetMousePosition(at); }
    virtual void SetMouseButton(int button, bool down) {
        engine_.input().SetMouseButton(button, down);
    }

  private:
    engine::Engine& engine_;
};

// Steps the fixed frame time as fast as the machine allows.
class HeadlessStepper : public ScriptStepper {
  public:
    using ScriptStepper::ScriptStepper;

    // Takes the screenshots when set; without it a screenshot line fails.
    std::function<void(const std::filesystem::path&)> screenshotHook;

    bool StepFrame() override;
    void Screenshot(const std::filesystem::path& file) override;
};
