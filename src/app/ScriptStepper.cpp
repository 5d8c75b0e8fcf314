/*
 * Advances the engine by the same fixed time each frame, never reporting the game closed, and
 * leaves pictures to the hook.
 */
#include "app/ScriptStepper.h"

#include <stdexcept>

bool HeadlessStepper::StepFrame() {
    engine().Step(engine::Engine::kFixedFrame);
    return true;
}

void HeadlessStepper::Screenshot(const std::filesystem::path& file) {
    if (!screenshotHook)
        throw std::runtime_error("screenshot needs the window");
    screenshotHook(file);
}
