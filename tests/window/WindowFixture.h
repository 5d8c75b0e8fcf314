#pragma once
// Runs the game in a real window (under xvfb-run in the test suite), stepping fixed frames,
// with its own save folder, and reads back what the window shows.
#include "app/Boot.h"
#include "app/GameWindow.h"
#include "engine/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace window_test {

// A screenshot read back: pixels by screen position, y up, as the engine counts them.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    engine::Vec3 At(engine::Vec2 screen) const; // 0..255 per channel
    // Whether `test` holds for the pixel at `screen` or one `step` pixels from it along an axis
    // (for a point that a thin moving part may cover).
    template <class F> bool AnyAround(engine::Vec2 screen, float step, const F& test) const {
        for (engine::Vec2 d : {engine::Vec2(0, 0), engine::Vec2(step, 0), engine::Vec2(-step, 0),
                               engine::Vec2(0, step), engine::Vec2(0, -step)})
            if (test(At(screen + d)))
                return true;
        return false;
    }
    // Distinct colours on a coarse grid: a blank or single-colour window has one.
    int Colours() const;
};

// Each channel within `tolerance` of `expected` (0..1 colours, as scenes write them).
bool Near(engine::Vec3 got, engine::Vec3 expected, float tolerance = 4);

// A folder of its own for each test, removed afterwards.
class TempDir {
  public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The game's content, but for the first-start save record, which says the prologue is done:
// a folder of links to everything else.
std::filesystem::path ContentWithFinishedPrologue(const TempDir& dir);

class GameInWindow {
  public:
    explicit GameInWindow(const std::string& name,
                          std::filesystem::path content = CHIMERA_CONTENT_DIR);
    ~GameInWindow();

    engine::Engine& engine() { return *boot_->engine; }
    GameWindow& window() { return *window_; }
    // Steps frames until `seconds` of game time have passed since the start.
    void RunUntil(double seconds);
    // Writes the window to the suite's screenshot folder as NAME.png and reads it back.
    Shot Screenshot(const std::string& name);
    // Where the main camera shows a named object.
    engine::Vec2 ScreenPointOf(const std::string& object);

  private:
    TempDir data_;
    std::unique_ptr<Boot> boot_;
    std::unique_ptr<GameWindow> window_;
};

// Opens a window on an engine a test builds itself.
std::unique_ptr<GameWindow> OpenWindow(engine::Engine& engine);
// The window of a long flow at `size`: fixed steps, drawn one frame in four. Its checks read
// the game and the pictures it takes, and a picture always draws what stands.
GameWindowSettings FlowWindowSettings(engine::Vec2 size);
Shot Screenshot(GameWindow& window, const std::string& name);

} // namespace window_test
