// The game on a web page. The page mounts the browser's storage at /data and preloads the
// content at /content; the browser then calls one frame at a time (GameWindow::StepFrame, as
// the desktop window's loop does). The exported functions let the page and its tests ask the
// running game where a script target is, whether a script line holds, and move saves in and
// out.
#include "app/Boot.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "app/SaveCommand.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptTarget.h"
#include "core/PersistentData.h"
#include "engine/Camera.h"
#include "engine/PersistentStore.h"
#include "engine/Transform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";

struct WebGame {
    std::unique_ptr<Boot> boot;
    std::unique_ptr<GameWindow> window;
    long frames = 0;
};

WebGame* game = nullptr; // lives as long as the page
std::string reply;       // what an exported function returns, valid until the next call

const char* Reply(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump();
}

void Frame(void*) {
    game->window->StepFrame();
    if (++game->frames == 1)
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

// Lets a script line run without stepping: `expect` lines hold or not in the frame as it is.
class StillStepper : public ScriptStepper {
  public:
    using ScriptStepper::ScriptStepper;
    bool StepFrame() override { return false; }
    void Screenshot(const std::filesystem::path&) override {
        throw std::runtime_error("the page takes its own screenshots");
    }
};

// Engine pixels (y up, drawing-surface pixels) to the page's CSS pixels (y down).
std::string CssPoint(engine::Vec2 at) {
    const engine::Vec2 drawable = game->window->window().drawableSize();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double scale = drawable.x > 0 ? cssW / drawable.x : 1;
    char text[96];
    std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f}", at.x * scale,
                  (drawable.y - at.y) * scale);
    return text;
}

} // namespace

extern "C" {

// Where a finger would touch a script target, in CSS pixels of the page: {"x":..,"y":..},
// or {"error":"..."} saying why there is none.
EMSCRIPTEN_KEEPALIVE const char* chimera_target(const char* target) {
    if (!game)
        return Reply("{\"error\":\"the game has not started\"}");
    try {
        return Reply(CssPoint(ScriptTarget::Parse(target).ScreenPoint(*game->boot->engine)));
    } catch (const std::exception& e) {
        return Reply("{\"error\":" + JsonString(e.what()) + "}");
    }
}

// Whether a script line (an `expect` line) holds now: "" when it does, else why not.
EMSCRIPTEN_KEEPALIVE const char* chimera_check(const char* line) {
    if (!game)
        return Reply("the game has not started");
    try {
        const Script script = Script::Parse("page", line);
        StillStepper stepper(*game->boot->engine);
        ScriptRunner runner(script, stepper);
        const ScriptOutcome outcome = runner.Run();
        return Reply(outcome.held ? "" : outcome.message);
    } catch (const std::exception& e) {
        return Reply(e.what());
    }
}

// The main camera's position: {"x":..,"y":..,"z":..}, or {} without one.
EMSCRIPTEN_KEEPALIVE const char* chimera_camera() {
    engine::Camera* camera = game ? engine::Camera::main(*game->boot->engine) : nullptr;
    if (!camera)
        return Reply("{}");
    const engine::Vec3 p = camera->transform().position();
    char text[128];
    std::snprintf(text, sizeof text, "{\"x\":%.4f,\"y\":%.4f,\"z\":%.4f}", p.x, p.y, p.z);
    return Reply(text);
}

// Seconds of game time so far: a test waits in game time, which a slow machine stretches.
EMSCRIPTEN_KEEPALIVE double chimera_time() {
    return game ? game->boot->engine->clock().time : 0;
}

// The save file's path in the page's file system.
EMSCRIPTEN_KEEPALIVE const char* chimera_save_path() {
    return Reply((engine::PersistentStore::Folder() / PersistentData().saveFileName).string());
}

// Replaces the save with the file at `path` (a file the page wrote from the player's pick)
// once it reads as a save: "" when done, else the problem, the save left as it was.
EMSCRIPTEN_KEEPALIVE const char* chimera_import_save(const char* path) {
    try {
        SaveFileAsJson(path);
        const std::vector<std::uint8_t> bytes = engine::PersistentStore::ReadFile(path);
        engine::PersistentStore::WriteFile(chimera_save_path(), bytes);
        return Reply("");
    } catch (const std::exception& e) {
        return Reply(e.what());
    }
}

} // extern "C"

int main(int argc, char** argv) {
    try {
        const Options o = ParseOptions(argc, argv);
        engine::PersistentStore::SetFolder(kDataFolder);
        if (std::optional<std::string> problem = engine::PersistentStore::FolderProblem())
            std::cerr << "chimera: the browser's storage " << *problem
                      << "; the game runs but cannot save\n";
        // The page tells the store when a write is done, so it copies the folder to the
        // browser's storage in one transaction: the whole new file or the old one.
        engine::PersistentStore::SetWriteHook(
            [] { EM_ASM(if (Module.onSaved) Module.onSaved();); });
        game = new WebGame;
        game->boot = std::make_unique<Boot>(kContentFolder);
        engine::Engine& e = *game->boot->engine;
        e.log().echo = !o.quiet;
        GameWindowSettings s;
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        s.window.width = cssW > 0 ? int(cssW) : o.width;
        s.window.height = cssH > 0 ? int(cssH) : o.height;
        s.window.gles = true;
        s.contentDir = kContentFolder;
        game->window = std::make_unique<GameWindow>(e, s);
        game->boot->Start(o);
        emscripten_set_main_loop_arg(Frame, game, 0, false);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "chimera: " << e.what() << "\n";
        EM_ASM(
            {
                if (Module.onFailed)
                    Module.onFailed(UTF8ToString($0));
            },
            e.what());
        return 1;
    }
}
