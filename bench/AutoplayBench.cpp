// The autoplay bot as a player sees it: `chimera autoplay` started beside this program for 200
// rooms from a first start, its game seconds over the wall seconds it took from start to exit,
// and its peak resident memory.
#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kRooms = 200;

void BM_Autoplay(benchmark::State& state) {
    const std::filesystem::path chimera =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "chimera";
    const ScratchFolder scratch("autoplay", false);
    const std::filesystem::path& folder = scratch.path();
    const std::filesystem::path out = folder / "out";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            const std::string rooms = std::to_string(kRooms), data = (folder / "data").string();
            execl(chimera.c_str(), "chimera", "--data-dir", data.c_str(), "autoplay", "--seed", "1",
                  "--rooms", rooms.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError((chimera.string() + " autoplay did not finish").c_str());
            break;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The last line: "autoplay: R runs, N rooms, G s of game time in W s (...)".
        std::ifstream in(out);
        std::string line, last;
        while (std::getline(in, line))
            if (line.rfind("autoplay: ", 0) == 0)
                last = line;
        double game = 0;
        if (const std::size_t at = last.find(" rooms, "); at != std::string::npos)
            std::istringstream(last.substr(at + 8)) >> game;
        state.counters["autoplay-x-realtime"] = wall > 0 ? game / wall : 0;
        state.counters["autoplay-peak-rss-mb"] = usage.ru_maxrss / 1024.0;
    }
}
BENCHMARK(BM_Autoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
