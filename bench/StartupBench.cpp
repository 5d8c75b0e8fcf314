// Start-up as the headless game does it: the content read and checked, the boot scene loaded
// and its first frame stepped.
#include "ScratchFolder.h"
#include "app/Boot.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const ScratchFolder saves("startup", true); // a first start, whatever this machine has saved
    for (auto _ : state) {
        Boot boot(CHIMERA_CONTENT_DIR);
        boot.Start(Options{});
        boot.engine->Step(engine::Engine::kFixedFrame);
        benchmark::DoNotOptimize(boot.engine->objectCount());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
