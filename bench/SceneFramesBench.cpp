// The game's own screens in a real window at 540x960 (run under xvfb-run, with
// LP_NUM_THREADS=2 for two cores of Mesa's software renderer): the window tests' scripts
// played through the builder with a creature of six parts, the prologue's battle and a run
// past every room kind, and at each of their screenshots the draw calls of that frame and the
// median time of the 30 frames before it, which show the same screen. One line per screen.
#include "app/Boot.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptStepper.h"
#include "engine/PersistentStore.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(CHIMERA_SOURCE_DIR) / "tests/window/scripts";

struct ScreenFigures {
    std::string screen;
    int drawCalls;
    double medianMs;
};

class MeasuringStepper : public ScriptStepper {
  public:
    MeasuringStepper(engine::Engine& e, GameWindow& window) : ScriptStepper(e), window_(window) {}
    bool StepFrame() override {
        const auto start = std::chrono::steady_clock::now();
        const bool open = window_.StepFrame();
        recent_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (recent_.size() > 30)
            recent_.pop_front();
        return open;
    }
    // A screenshot line marks a screen to measure; nothing is written.
    void Screenshot(const fs::path& file) override {
        std::vector<double> times(recent_.begin(), recent_.end());
        std::sort(times.begin(), times.end());
        figures.push_back({file.stem().string(), window_.drawCalls(),
                           times.empty() ? 0 : times[times.size() / 2]});
    }
    std::vector<ScreenFigures> figures;

  private:
    GameWindow& window_;
    std::deque<double> recent_;
};

// Plays a window script from the save `save` (a JSON dump under the scripts' folder), or from a
// first start without one.
std::vector<ScreenFigures> Play(const std::string& script, const std::string& save) {
    const fs::path data =
        fs::temp_directory_path() / ("chimera-bench-" + fs::path(script).stem().string());
    fs::remove_all(data);
    fs::create_directories(data);
    engine::PersistentStore::SetFolder(data);
    if (!save.empty()) {
        std::ifstream in(kScripts / save);
        const std::string json((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        engine::PersistentStore::WriteFile(data / "chimera.sav",
                                           SaveGraph::Encode(SaveJson::Parse(json)));
    }
    const Script s = Script::Load(kScripts / script);
    Boot boot(CHIMERA_CONTENT_DIR);
    GameWindowSettings settings;
    settings.contentDir = CHIMERA_CONTENT_DIR;
    settings.fixedStep = true;
    settings.window.width = 540;
    settings.window.height = 960;
    GameWindow window(*boot.engine, settings);
    Options o;
    o.seed = 1;
    boot.Start(o);
    MeasuringStepper stepper(*boot.engine, window);
    ScriptRunner runner(s, stepper);
    const ScriptOutcome outcome = runner.Run();
    fs::remove_all(data);
    if (!outcome.held)
        throw std::runtime_error(outcome.message);
    return stepper.figures;
}

void BM_SceneFrames(benchmark::State& state) {
    std::vector<ScreenFigures> all;
    for (auto _ : state) {
        all.clear();
        try {
            for (const auto& [script, save] :
                 {std::pair{"look-builder.script", "look.sav.json"}, std::pair{"battle.script", ""},
                  std::pair{"campaign.script", "../../scripts/campaign-run.data/chimera.sav.json"}})
                for (const ScreenFigures& f : Play(script, save))
                    all.push_back(f);
        } catch (const std::exception& error) {
            state.SkipWithError((std::string(error.what()) + "; run under xvfb-run").c_str());
            return;
        }
    }
    int most = 0;
    double slowest = 0;
    for (const ScreenFigures& f : all) {
        std::printf("screen %s: %d draw calls, %.1f ms a frame\n", f.screen.c_str(), f.drawCalls,
                    f.medianMs);
        most = std::max(most, f.drawCalls);
        slowest = std::max(slowest, f.medianMs);
    }
    state.counters["scene-draw-calls-most"] = most;
    state.counters["scene-frame-ms-slowest"] = slowest;
}
BENCHMARK(BM_SceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
