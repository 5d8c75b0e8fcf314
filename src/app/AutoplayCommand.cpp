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
    Boot boot(ContentDir(o.contentDir));
    engine::Engine& e = *boot.engine;
    e.log().echo = o.trace;
    boot.Start(o);
    HeadlessStepper stepper(e);
    const std::uint64_t seed = o.seed.value_or(0);
    Autoplayer bot(stepper, seed);
    if (o.trace)
        bot.trace = &std::cout;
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
    bot.onRunEnded = [&startingItems](const RunTally& run) {
        std::printf("%s\n", RunLine(run).c_str());
        std::fflush(stdout);
        if (startingItems)
            RestoreInventory(*startingItems);
    };
    if (o.rssEvery)
        bot.onRoomPlayed = [every = *o.rssEvery](int rooms) {
            if (rooms % every == 0) {
                std::printf("rooms %d: rss %ld KiB\n", rooms, ResidentKiB());
                std::fflush(stdout);
            }
        };
    Autoplayer::Limits limits;
    limits.rooms = o.rooms;
    limits.runs = o.runs;
    if (!limits.rooms && !limits.runs)
        limits.runs = 1;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    try {
        bot.Play(limits);
    } catch (const AutoplayError& error) {
        std::fflush(stdout);
        std::cerr << "chimera autoplay: " << error.what() << "\n";
        status = 1;
    } catch (const NotOnScreen& error) {
        std::fflush(stdout);
        std::cerr << "chimera autoplay: cannot touch " << error.what() << "\n";
        status = 1;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (o.report)
        std::fputs(RunReport(bot.runs()).c_str(), stdout);
    std::printf("autoplay: %zu runs, %d rooms, %.1f s of game time in %.2f s (%.1f rooms/s, "
                "%.0fx real time)\n",
                bot.runs().size(), bot.roomsPlayed(), e.clock().time, wall,
                wall > 0 ? bot.roomsPlayed() / wall : 0.0, wall > 0 ? e.clock().time / wall : 0.0);
    return status;
}
