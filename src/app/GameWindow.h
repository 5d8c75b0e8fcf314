#pragma once
// The game in a window: the platform's window, input and sound around the engine, and the
// renderer drawing it. StepFrame is one real frame, so a script or a test can drive play
// frame by frame and take screenshots between frames.
#include "engine/Engine.h"
#include "platform/Window.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class AudioDevice;
class InputFeeder;
} // namespace platform
namespace render {
class Renderer;
}

struct GameWindowSettings {
    platform::WindowSettings window;
    bool editorMouse = false;
    std::filesystem::path contentDir;
    // Frames of 1/60 s of game time, as fast as they draw, instead of real time.
    bool fixedStep = false;
    // With fixedStep, one frame in this many is drawn and shown (a screenshot always draws
    // what stands): for long flows where only the pictures taken are looked at. 0 or 1 draws
    // every frame.
    int drawOneIn = 0;
};

class GameWindow {
  public:
    // Opens the window and the sound card (without sound when there is none, said once on
    // stderr). Throws platform::NoDisplayError without a display, PlatformError or
    // RenderError when the window cannot be made ready.
    GameWindow(engine::Engine& engine, const GameWindowSettings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: poll the window's events and feed them in, step the engine (by the real time
    // since the last frame, or 1/60 s), draw, show. False once the window was asked to close.
    bool StepFrame();
    // Writes what the window shows now as a PNG; throws RenderError naming the file.
    void TakeScreenshot(const std::string& path);

    engine::Engine& engine() { return engine_; }
    int drawCalls() const;
    bool hasSound() const { return audio_ != nullptr; }
    platform::Window& window() { return *window_; }

  private:
    void PollEvents();

    engine::Engine& engine_;
    GameWindowSettings settings_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::InputFeeder> input_;
    std::unique_ptr<platform::AudioDevice> audio_;
    std::unique_ptr<render::Renderer> renderer_;
    std::uint64_t lastTicks_ = 0;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
};
