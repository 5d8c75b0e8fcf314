// chimera-bench: Google Benchmark runs, then one summary line per headline figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps the mean real time of every run, by benchmark name, next to the usual console output.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds;
    std::map<std::string, double> counters; // by counter name, of the last run that has it
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                nanoseconds[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
                for (const auto& [name, counter] : r.counters)
                    counters[name] = counter.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Headline figures: benchmark name, label, unit, nanoseconds per unit.
struct Headline {
    const char* benchmark;
    const char* label;
    const char* unit;
    double scale;
};
const Headline kHeadlines[] = {
    {"BM_Frame1000Objects", "frame", "us", 1e3},
    {"BM_BattleFrame", "battle-frame", "us", 1e3},
    {"BM_SceneLoad500Objects", "scene-load", "ms", 1e6},
    {"BM_RenderFrame", "render-frame", "ms", 1e6},
};
// Counters shown as they are.
const char* const kCounters[] = {"draw-calls"};
// Counters shown with their unit: counter name, label, format.
struct CounterLine {
    const char* counter;
    const char* format;
};
const CounterLine kCounterLines[] = {
    {"autoplay-x-realtime", "autoplay: %.0f x realtime\n"},
    {"autoplay-peak-rss-mb", "autoplay-peak-rss: %.1f MB\n"},
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    for (const Headline& h : kHeadlines) {
        auto it = recorder.nanoseconds.find(h.benchmark);
        if (it != recorder.nanoseconds.end())
            std::printf("%s: %.1f %s\n", h.label, it->second / h.scale, h.unit);
    }
    for (const char* name : kCounters)
        if (auto it = recorder.counters.find(name); it != recorder.counters.end())
            std::printf("%s: %.0f\n", name, it->second);
    for (const CounterLine& c : kCounterLines)
        if (auto it = recorder.counters.find(c.counter); it != recorder.counters.end())
            std::printf(c.format, it->second);
    return 0;
}
