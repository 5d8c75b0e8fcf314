#pragma once
// The game's window and its OpenGL context, on SDL2: OpenGL 3.3 core on the desktop, or
// OpenGL ES 3.0.
#include "engine/Math.h"

#include <string>

struct SDL_Window;

namespace platform {

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // An OpenGL ES 3.0 context (as phones' browsers have, through WebGL 2) instead of OpenGL
    // 3.3 core: the renderer runs on both.
    bool gles = false;
    std::string title = "Chimera";
};

class Window {
  public:
    // Opens the window; throws NoDisplayError when there is no display, PlatformError when
    // the window or its context cannot be made.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the drawing surface in pixels (the engine's screen size).
    engine::Vec2 drawableSize() const;
    void Swap();
    SDL_Window* sdl() const { return window_; }
    std::uint32_t id() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace platform
