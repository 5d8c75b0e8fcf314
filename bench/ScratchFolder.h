#pragma once
// A folder of its own under the system's temporary folder for one benchmark, removed with it,
// so a figure never depends on the save a player or another run left in the usual data folder.
#include "engine/PersistentStore.h"

#include <filesystem>
#include <random>
#include <string>

class ScratchFolder {
  public:
    // `asSaveFolder`: the game reads and writes its save here while the folder lives.
    ScratchFolder(const std::string& name, bool asSaveFolder) : saves_(asSaveFolder) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("chimera-bench-" + name + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        if (saves_)
            engine::PersistentStore::SetFolder(path_);
    }
    ~ScratchFolder() {
        if (saves_)
            engine::PersistentStore::SetFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool saves_;
};
