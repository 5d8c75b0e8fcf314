// Frame cost of the real battle scene, headless: a first start played by script into the
// prologue's first hand (canvas, cards, health bars, the tutorial's hint), then frames of it
// waiting for the player's card.
#include "app/Boot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/PersistentStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

const char* const kIntoBattle = R"(until scene Prologue within 3.1
until active Select A Card Hint within 1.1
until active Battle Canvas/Card 4 within 0.1
wait 0.5
)";

void BM_BattleFrame(benchmark::State& state) {
    std::random_device rd;
    const auto folder =
        std::filesystem::temp_directory_path() / ("chimera-bench-battle-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    engine::PersistentStore::SetFolder(folder);
    {
        Boot boot(CHIMERA_CONTENT_DIR);
        Options options;
        options.seed = 7;
        boot.Start(options);
        engine::Engine& e = *boot.engine;
        const Script script = Script::Parse("into-battle", kIntoBattle);
        HeadlessStepper stepper(e);
        const ScriptOutcome outcome = ScriptRunner(script, stepper).Run();
        if (!outcome.held) {
            state.SkipWithError(outcome.message.c_str());
        } else {
            for (auto _ : state)
                e.Step(engine::Engine::kFixedFrame);
            state.counters["objects"] = double(e.objectCount());
        }
    }
    engine::PersistentStore::SetFolder({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
