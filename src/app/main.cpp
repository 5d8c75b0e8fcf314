// chimera: the game and its tools. Errors end as one line on stderr and a non-zero exit.
#include "app/AutoplayCommand.h"
#include "app/Boot.h"
#include "app/ContentWarnings.h"
#include "app/FurCommand.h"
#include "app/GameWindow.h"
#include "app/MediaCheck.h"
#include "app/Options.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "app/WindowStepper.h"
#include "engine/Content.h"
#include "engine/PersistentStore.h"
#include "game/GameTypes.h"
#include "platform/PlatformError.h"
#include "render/RenderError.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

volatile std::sig_atomic_t interrupted = 0;

int RunHeadless(const Options& o) {
    std::puts("chimera: running headless; Ctrl-C stops");
    std::fflush(stdout);
    // Said once, now: the game still runs, and each save that fails says so in the log.
    if (std::optional<std::string> problem = engine::PersistentStore::FolderProblem())
        std::cerr << "chimera: " << (o.dataDir ? "--data-dir " : "data folder ") << *problem
                  << "; the game runs but cannot save\n";
    Boot boot(ContentDir(o.contentDir));
    engine::Engine& e = *boot.engine;
    e.log().echo = !o.quiet;
    e.runsInEditor = o.editor;
    std::signal(SIGINT, [](int) { interrupted = 1; });
    boot.Start(o);
    // Real time, one frame per 60th of a second, as the window will.
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::Engine::kFixedFrame);
    auto next = Clock::now();
    int shownScene = -1;
    while (!interrupted && (!o.seconds || e.clock().realTime + 1e-9 < *o.seconds)) {
        if (e.activeSceneIndex() != shownScene && !o.quiet) {
            shownScene = e.activeSceneIndex();
            const std::string name = e.SceneName(shownScene);
            std::printf("chimera: %.2f s: scene %d%s\n", e.clock().realTime, shownScene,
                        name.empty() ? "" : (" (" + name + ")").c_str());
            std::fflush(stdout);
        }
        e.Step(engine::Engine::kFixedFrame);
        next += std::chrono::duration_cast<Clock::duration>(frame);
        std::this_thread::sleep_until(next);
    }
    std::printf("chimera: stopped after %.2f s, %llu frames\n", e.clock().realTime,
                static_cast<unsigned long long>(e.clock().frameCount));
    return 0;
}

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
        window->TakeScreenshot(*o.screenshot);
        return 0;
    }
    while (window->StepFrame() && (!o.seconds || e.clock().realTime + 1e-9 < *o.seconds)) {
    }
    return 0;
}

int CheckContent(const Options& o) {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::Content content(registry, ContentDir(o.contentDir));
    std::vector<std::string> problems = content.CheckAll(engine::Content::kSceneList);
    for (const engine::ContentError& e : MediaProblems(content.MediaUses()))
        problems.push_back(e.what());
    for (const auto& p : problems)
        std::cerr << p << "\n";
    if (!problems.empty())
        return 1;
    std::puts("content: every document is well formed");
    for (const std::string& warning : ContentWarnings(ContentDir(o.contentDir)))
        std::printf("content: warning: %s\n", warning.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG, and the save that
    // made it takes the "not saved" path, instead of the signal ending the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const Options o = ParseOptions(argc, argv);
        if (o.command == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (o.command == "version") {
            std::printf("chimera %s\n", CHIMERA_VERSION);
            return 0;
        }
        if (o.command == "check-content")
            return CheckContent(o);
        if (o.dataDir)
            engine::PersistentStore::SetFolder(*o.dataDir);
        if (o.command == "save" || o.command == "fur") {
            std::vector<char*> args;
            for (const std::string& a : o.args)
                args.push_back(const_cast<char*>(a.c_str()));
            const int argc = static_cast<int>(args.size());
            return o.command == "save" ? RunSaveCommand(argc, args.data())
                                       : RunFurCommand(argc, args.data());
        }
        if (o.command == "script")
            return RunScriptCommand(o);
        if (o.command == "autoplay")
            return RunAutoplayCommand(o);
        if (o.command == "headless")
            return RunHeadless(o);
        return RunWindow(o);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "chimera: " << e.what() << "\n";
        return 1;
    }
}
