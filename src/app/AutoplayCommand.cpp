#include "app/AutoplayCommand.h"

#include "app/Autoplayer.h"
#include "app/Boot.h"
#include "app/ScreenPoint.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/PersistentStore.h"
#include "items/InventorySerializer.h"
#include "save/SerializedInventory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Puts `items` back as the inventory, in the live record and in the inventory service.
void RestoreInventory(const SerializedInventory& items) {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    InventorySerializer* inventories = GameManager::Service(&GameManager::InventorySerializer);
    if (!data || !inventories)
        return;
    data->liveSaveData->serializedInventory = std::make_shared<SerializedInventory>(items);
    inventories->LoadInventoryFromDisk();
}

// The inventory of the save file in the data folder, read before the game starts. Throws
// when there is no readable save holding one.
SerializedInventory StartingInventory() {
    const std::filesystem::path path =
        engine::PersistentStore::Folder() / PersistentData().saveFileName;
    const std::optional<GameData> save =
        PersistentData::ByteArrayToClass(engine::PersistentStore::ReadFile(path));
    if (!save || !save->serializedInventory)
        throw std::runtime_error(path.string() + " holds no inventory");
    return *save->serializedInventory;
}

// The save file every run starts from: the data folder's as it was when autoplay began, or
// none for a first start.
class StartingSave {
  public:
    StartingSave() : path_(engine::PersistentStore::Folder() / PersistentData().saveFileName) {
        if (std::filesystem::is_regular_file(path_))
            bytes_ = engine::PersistentStore::ReadFile(path_);
    }
    // Throws StoreError when the file cannot be written. Only a save file the runs made is
    // removed: anything else in its place is left alone, as the game leaves it.
    void PutBack() const {
        if (bytes_)
            engine::PersistentStore::WriteFile(path_, *bytes_);
        else if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path_)))
            std::filesystem::remove(path_);
    }

  private:
    std::filesystem::path path_;
    std::optional<std::vector<std::uint8_t>> bytes_;
};

// "[#######.......] 5/20 runs", drawn over by the next run line.
void DrawProgress(int done, int wanted) {
    const int width = 40, filled = static_cast<int>(static_cast<long long>(width) * done / wanted);
    std::printf("[%s%s] %d/%d runs", std::string(filled, '#').c_str(),
                std::string(width - filled, '.').c_str(), done, wanted);
    std::fflush(stdout);
}

} // namespace

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

int RunAutoplayCommand(const Options& o) {
    // A bot that cannot save would only fail at its first save, minutes of play later.
    if (std::optional<std::string> problem = engine::PersistentStore::FolderProblem()) {
        std::cerr << "chimera: " << (o.dataDir ? "--data-dir " : "data folder ") << *problem
                  << "; autoplay needs a folder it can save in\n";
        return 2;
    }
    std::optional<StartingSave> startingSave;
    try {
        startingSave.emplace();
    } catch (const std::exception& e) {
        std::cerr << "chimera autoplay: cannot read the save every run starts from: " << e.what()
                  << "\n";
        return 2;
    }
    Boot boot(ContentDir(o.contentDir));
    std::optional<SerializedInventory> startingItems;
    if (o.holdInventory) {
        try {
            startingItems = StartingInventory();
        } catch (const std::exception& e) {
            std::cerr << "chimera autoplay: --hold-inventory needs the save to start from: "
                      << e.what() << "\n";
            return 2;
        }
    }
    const int runsWanted = o.runs.value_or(o.rooms ? 1000000000 : 1);
    // Drawn over itself on a terminal; a file or pipe gets the run lines alone.
    const bool progressBar =
        runsWanted > 1 && runsWanted < 1000000000 && !o.trace && isatty(fileno(stdout));
    if (progressBar)
        DrawProgress(0, runsWanted);
    std::vector<RunTally> runs;
    int rooms = 0;
    double gameSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    // Each run is a game of its own: from the starting save, with the next seed.
    while (static_cast<int>(runs.size()) < runsWanted && (!o.rooms || rooms < *o.rooms)) {
        const std::uint64_t seed = o.seed.value_or(0) + runs.size();
        if (!runs.empty()) {
            boot.engine.reset();
            try {
                startingSave->PutBack();
            } catch (const std::exception& error) {
                std::cerr << (progressBar ? "\n" : "")
                          << "chimera autoplay: cannot put back the save every run starts from: "
                          << error.what() << "\n";
                status = 1;
                break;
            }
            boot.NewEngine();
        }
        engine::Engine& e = *boot.engine;
        e.log().echo = o.trace;
        Options run = o;
        run.seed = seed;
        boot.Start(run);
        HeadlessStepper stepper(e);
        Autoplayer bot(stepper, seed, static_cast<int>(runs.size()) + 1);
        if (o.trace)
            bot.trace = &std::cout;
        bot.onRunEnded = [&](const RunTally& tally) {
            if (progressBar)
                std::printf("\r%*s\r", 60, "");
            std::printf("%s\n", RunLine(tally).c_str());
            if (progressBar)
                DrawProgress(static_cast<int>(runs.size()) + 1, runsWanted);
            std::fflush(stdout);
            if (startingItems)
                RestoreInventory(*startingItems);
        };
        if (o.rssEvery)
            bot.onRoomPlayed = [every = *o.rssEvery, &rooms](int played) {
                if ((rooms + played) % every == 0) {
                    std::printf("rooms %d: rss %ld KiB\n", rooms + played, ResidentKiB());
                    std::fflush(stdout);
                }
            };
        Autoplayer::Limits limits;
        limits.runs = 1;
        if (o.rooms)
            limits.rooms = *o.rooms - rooms;
        try {
            bot.Play(limits);
        } catch (const AutoplayError& error) {
            std::fflush(stdout);
            std::cerr << (progressBar ? "\n" : "") << "chimera autoplay: " << error.what()
                      << " (run " << runs.size() + 1 << ", seed " << seed << ")\n";
            status = 1;
        } catch (const NotOnScreen& error) {
            std::fflush(stdout);
            std::cerr << (progressBar ? "\n" : "") << "chimera autoplay: cannot touch "
                      << error.what() << " (run " << runs.size() + 1 << ", seed " << seed << ")\n";
            status = 1;
        }
        runs.insert(runs.end(), bot.runs().begin(), bot.runs().end());
        rooms += bot.roomsPlayed();
        gameSeconds += e.clock().time;
        if (status)
            break;
    }
    if (progressBar)
        std::printf("\n");
    boot.AwaitCheck();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (o.report)
        std::fputs(RunReport(runs).c_str(), stdout);
    std::printf("autoplay: %zu runs, %d rooms, %.1f s of game time in %.2f s (%.1f rooms/s, "
                "%.0fx real time)\n",
                runs.size(), rooms, gameSeconds, wall, wall > 0 ? rooms / wall : 0.0,
                wall > 0 ? gameSeconds / wall : 0.0);
    return status;
}
