#pragma once
// Plays a script in the window: each script frame is a window frame (events, engine, drawing),
// and a screenshot line writes what the window shows.
#include "app/GameWindow.h"
#include "app/ScriptStepper.h"

#include <memory>

class WindowStepper : public ScriptStepper {
  public:
    WindowStepper(engine::Engine& engine, std::unique_ptr<GameWindow> window)
        : ScriptStepper(engine), window_(std::move(window)) {}

    bool StepFrame() override { return window_->StepFrame(); }
    void Screenshot(const std::filesystem::path& file) override {
        window_->TakeScreenshot(file.string());
    }

  private:
    std::unique_ptr<GameWindow> window_;
};
