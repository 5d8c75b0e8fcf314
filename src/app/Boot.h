#pragma once
// Everything a running game needs: the registry, the content and the engine with its scenes.
#include "app/Options.h"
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

    // Reads the scene list of `contentDir`, decodes every picture and sound clip its documents
    // name, and readies the boot scene; throws ContentError.
    explicit Boot(const std::filesystem::path& contentDir);

    // Seeds the generator, loads the boot scene and applies the options that must hold
    // before its first frame (an ad-free player's root starts without interstitials).
    void Start(const Options& o);
};

// The content folder: the one given, else the one installed beside the sources.
std::filesystem::path ContentDir(const std::optional<std::string>& given);
