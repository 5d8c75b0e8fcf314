// Frame cost of the real battle scene, headless: a first start played by script into the
// prologue's first hand (canvas, cards, health bars, the tutorial's hint), then frames of it
// waiting for the player's card.
#include "ScratchFolder.h"
#include "app/Boot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kIntoBattle = R"(until scene Prologue within 3.1
until active Select A Card Hint within 1.1
until active Battle Canvas/Card 4 within 0.1
wait 0.5
)";

void BM_BattleFrame(benchmark::State& state) {
    const ScratchFolder saves("battle", true);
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
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
