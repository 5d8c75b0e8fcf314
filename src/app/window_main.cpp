// chimera-window: the game in a window, on SDL2 and OpenGL. `chimera` hands it its command line
// when a window is asked for (no command), so that only the window loads those libraries.
#include "app/Boot.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/WindowStepper.h"
#include "engine/PersistentStore.h"
#include "platform/PlatformError.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Memory handed back to the system every frame makes frame times jump, so once the window
// is up freed memory is kept. Not before: the start-up's buffers (the atlas before its
// upload, decoded pictures, the glyph sheet) are handed back first.
void KeepMemoryForFrames() {
#if defined(__GLIBC__)
    malloc_trim(0);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

int RunWindow(const Options& o) {
    if (std::optional<std::string> problem = engine::PersistentStore::FolderProblem())
        std::cerr << "chimera: " << (o.dataDir ? "--data-dir " : "data folder ") << *problem
                  << "; the game runs but cannot save\n";
    GameWindowSettings s;
    s.window.width = o.width;
    s.window.height = o.height;
    s.window.fullscreen = o.fullscreen;
    s.editorMouse = o.editor;
    s.contentDir = ContentDir(o.contentDir);
    s.fixedStep = o.screenshot.has_value() || o.script.has_value();
    if (o.script) {
        Options scripted = o;
        scripted.args = {*o.script};
        try {
            return RunScriptCommand(scripted, [&](engine::Engine& engine) {
                auto window = std::make_unique<GameWindow>(engine, s);
                KeepMemoryForFrames();
                return std::make_unique<WindowStepper>(engine, std::move(window));
            });
        } catch (const platform::NoDisplayError& error) {
            std::cerr << "chimera: " << error.what()
                      << "; `chimera script FILE` plays it without a window\n";
            return 2;
        }
    }
    Boot boot(ContentDir(o.contentDir));
    engine::Engine& e = *boot.engine;
    e.log().echo = !o.quiet;
    e.runsInEditor = o.editor;
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>(e, s);
        KeepMemoryForFrames();
    } catch (const platform::NoDisplayError& error) {
        std::cerr << "chimera: " << error.what() << "; `chimera headless` runs without a window\n";
        return 2;
    }
    boot.Start(o);
    if (o.screenshot) {
        do {
            if (!window->StepFrame()) {
                std::cerr << "chimera: the window closed before the screenshot; " << *o.screenshot
                          << " is not written\n";
                return 1;
            }
        } while (e.clock().time + 1e-9 < o.screenshotAfter);
        boot.AwaitCheck();
        window->TakeScreenshot(*o.screenshot);
        return 0;
    }
    while (window->StepFrame() && (!o.seconds || e.clock().realTime + 1e-9 < *o.seconds)) {
    }
    boot.AwaitCheck();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As in chimera: a save past the file-size limit fails as a save, not as a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const Options o = ParseOptions(argc, argv);
        if (o.command != "window") {
            std::cerr << "chimera-window: it opens the window only; `chimera " << o.command
                      << "` runs that command\n";
            return 2;
        }
        if (o.dataDir)
            engine::PersistentStore::SetFolder(*o.dataDir);
        return RunWindow(o);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "chimera: " << e.what() << "\n";
        return 1;
    }
}
