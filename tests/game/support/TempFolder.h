#pragma once
// A fresh temporary folder that is the game's save folder while it lives, removed with it.
#include "engine/PersistentStore.h"

#include <filesystem>
#include <random>
#include <string>

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("chimera-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
        engine::PersistentStore::SetFolder(path);
    }
    ~TempFolder() {
        engine::PersistentStore::SetFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
