// chimera: the game and its tools. Errors end as one line on stderr and a non-zero exit.
// This executable links no window libraries, so the headless commands start without them; the
// window is chimera-window beside it, which is handed the same command line.
#include "app/AutoplayCommand.h"
#include "app/Boot.h"
#include "app/ContentLinter.h"
#include "app/FurCommand.h"
#include "app/MediaCheck.h"
#include "app/Options.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "engine/Content.h"
#include "engine/PersistentStore.h"
#include "game/GameTypes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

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
    boot.AwaitCheck();
    std::printf("chimera: stopped after %.2f s, %llu frames\n", e.clock().realTime,
                static_cast<unsigned long long>(e.clock().frameCount));
    return 0;
}

int CheckContent(const Options& o) {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    const std::filesystem::path root = ContentDir(o.contentDir);
    engine::Content content(registry, root);
    std::vector<std::string> problems = content.CheckAll(engine::Content::kSceneList);
    for (const engine::ContentError& e : MediaProblems(content.TakeMediaUses()))
        problems.push_back(e.what());
    // The content as a whole is judged once each document has loaded.
    std::vector<std::string> warnings;
    if (problems.empty()) {
        const ContentLinter linter(content, root);
        problems = linter.errors();
        warnings = linter.warnings();
    }
    for (const auto& p : problems)
        std::cerr << p << "\n";
    if (!problems.empty())
        return 1;
    std::puts("content: every document is well formed");
    for (const std::string& warning : warnings)
        std::printf("content: warning: %s\n", warning.c_str());
    return 0;
}

// Replaces this process with chimera-window from this executable's folder; returns only when
// that cannot start.
int OpenWindow(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path window =
        (error ? std::filesystem::path(argv[0]) : self).parent_path() / "chimera-window";
    argv[0] = const_cast<char*>(window.c_str());
    execv(window.c_str(), argv);
    std::cerr << "chimera: the window is " << window.string()
              << ", which does not start: " << std::strerror(errno)
              << "; `chimera headless` runs without a window\n";
    return 2;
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
        return OpenWindow(argv);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "chimera: " << e.what() << "\n";
        return 1;
    }
}
