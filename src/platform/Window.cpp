#include "platform/Window.h"

#include "platform/PlatformError.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

namespace {

std::string Reason(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// The video subsystem, and with it the connection to the display, stays open from the first
// window to the end of the process: a display server such as Xvfb resets when its last client
// leaves and refuses the next window while it does, so a window opened after another closed
// (a benchmark's next run, a test's second window) would find no display.
bool OpenVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    std::atexit(SDL_Quit);
    return true;
}

} // namespace

Window::Window(const WindowSettings& s) {
    // SDL falls back to drawing off screen when it finds no display; a player would see
    // nothing, so that counts as no display unless it was asked for (SDL_VIDEODRIVER).
#if defined(__EMSCRIPTEN__)
    const bool asked = true; // the page's canvas is always there
#else
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool asked = chosen && *chosen;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!asked && !(x11 && *x11) && !(wayland && *wayland))
        throw NoDisplayError(
            "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
#endif
    if (!OpenVideo())
        throw NoDisplayError(Reason("no display to open a window on"));
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!asked && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no display to open a window on (the display is unreachable)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.width, s.height, flags);
    if (!window_) {
        throw PlatformError(Reason("cannot open the window"));
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string reason = Reason(s.gles ? "cannot make an OpenGL ES 3.0 context"
                                                 : "cannot make an OpenGL 3.3 context");
        SDL_DestroyWindow(window_);
        throw PlatformError(reason);
    }
    SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

engine::Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

} // namespace platform
