#include "app/GameWindow.h"

#include "platform/AudioDevice.h"
#include "platform/InputFeeder.h"
#include "platform/PlatformError.h"
#include "render/Font.h"
#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace {

// Longest frame the game is stepped by: after a stall the game slows rather than jumps.
constexpr double kLongestFrame = 0.1;

} // namespace

GameWindow::GameWindow(engine::Engine& e, const GameWindowSettings& s) : engine_(e), settings_(s) {
    platform::WindowSettings ws = s.window;
    ws.vsync = ws.vsync && !s.fixedStep;
    window_ = std::make_unique<platform::Window>(ws);
    input_ = std::make_unique<platform::InputFeeder>(s.editorMouse);
    try {
        audio_ = std::make_unique<platform::AudioDevice>(s.contentDir);
        audio_->Attach(e);
    } catch (const platform::PlatformError& error) {
        std::cerr << "chimera: " << error.what() << "; playing without sound\n";
    }
    render::RendererSettings rs;
    rs.pictures = s.contentDir;
    rs.font = render::Font::kDefaultFile;
    renderer_ = std::make_unique<render::Renderer>(rs);
    engine_.screenSize = window_->drawableSize();
    lastTicks_ = SDL_GetPerformanceCounter();
}

GameWindow::~GameWindow() {
    renderer_.reset(); // while the GL context still exists
    audio_.reset();
    window_.reset();
}

int GameWindow::drawCalls() const {
    return renderer_->lastDrawCalls();
}

void GameWindow::PollEvents() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->sdl(), &ww, &wh);
    const engine::Vec2 windowSize{float(ww), float(wh)};
    const engine::Vec2 drawable = window_->drawableSize();
    input_->BeginFrame(engine_);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        // Losing the focus pauses the game (its clock, its sound, and every component hears of
        // it, the advertisements among them) until it comes back; a deterministic
        // run steps on regardless.
        bool pause = false, resume = false;
        if (ev.type == SDL_WINDOWEVENT && ev.window.windowID == window_->id()) {
            pause = ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    ev.window.event == SDL_WINDOWEVENT_MINIMIZED;
            resume = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     ev.window.event == SDL_WINDOWEVENT_RESTORED;
#if defined(__EMSCRIPTEN__)
            // A page's canvas never loses the focus: the page going out of sight does.
            pause = ev.window.event == SDL_WINDOWEVENT_HIDDEN;
            resume = ev.window.event == SDL_WINDOWEVENT_SHOWN;
#endif
        }
        pause = pause || ev.type == SDL_APP_WILLENTERBACKGROUND;
        resume = resume || ev.type == SDL_APP_DIDENTERFOREGROUND;
        if ((pause || resume) && !settings_.fixedStep) {
            engine_.SetApplicationPaused(pause);
            if (audio_)
                audio_->SetPaused(pause);
            if (pause)
                input_->ReleaseAll(engine_);
            continue;
        }
        input_->Feed(ev, engine_, windowSize, drawable);
    }
}

bool GameWindow::StepFrame() {
    PollEvents();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - lastTicks_) / double(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    const double frame =
        settings_.fixedStep ? engine::Engine::kFixedFrame : std::clamp(elapsed, 0.0, kLongestFrame);
    // A minimised window has no area; the game goes on with the size it last had.
    const engine::Vec2 drawable = window_->drawableSize();
    if (drawable.x > 0 && drawable.y > 0)
        engine_.screenSize = drawable;
    engine_.Step(frame);
    if (audio_)
        audio_->Update(engine_);
    const std::uint64_t drawOneIn =
        settings_.fixedStep && settings_.drawOneIn > 1 ? std::uint64_t(settings_.drawOneIn) : 1;
    if (frames_++ % drawOneIn == 0) {
        renderer_->Draw(engine_, drawable);
        window_->Swap();
    }
#if !defined(__EMSCRIPTEN__) // the browser paces the frames and cannot be waited on
    if (!settings_.fixedStep) {
        // Without vsync, wait out the rest of the frame at the game's target rate.
        const int rate = engine_.clock().targetFrameRate > 0 ? engine_.clock().targetFrameRate : 60;
        const double spent =
            double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
        const double rest = 1.0 / rate - spent - 0.002;
        if (rest > 0 && SDL_GL_GetSwapInterval() == 0)
            SDL_Delay(Uint32(rest * 1000));
    }
#endif
    return !quit_;
}

void GameWindow::TakeScreenshot(const std::string& path) {
    // The shown frame is gone after the swap: draw the same scene again, then read it.
    renderer_->Draw(engine_, window_->drawableSize());
    render::TakeScreenshot(path, window_->drawableSize());
}
