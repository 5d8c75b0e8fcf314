#pragma once
// Everything a running game needs: the registry, the content and the engine with its scenes.
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct Boot {
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    std::unique_ptr<engine::Engine> engine;

    // Reads the scene list of `contentDir` and readies the boot scene; throws ContentError.
    explicit Boot(const std::filesystem::path& contentDir);
};

// The content folder: the one given, else the one installed beside the sources.
std::filesystem::path ContentDir(const std::optional<std::string>& given);
