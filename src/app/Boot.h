#pragma once
// Everything a running game needs: the registry, the content and the engine with its scenes.
#include "app/Options.h"
#include "app/StartCheck.h"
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
    // The check of the whole content, beside the game, compiling the scenes the game has not
    // yet loaded: its first error leaves the engine's next frame as it left start-up before.
    // Last, so that it stops first: no check outlives the engine or the content.
    std::unique_ptr<StartCheck> check;

    // Reads the scene list of `contentDir`, compiles the boot scene and starts the check of
    // the whole content; throws ContentError.
    explicit Boot(const std::filesystem::path& contentDir);
    Boot(const Boot&) = delete; // the engine's frame gate holds this
    Boot& operator=(const Boot&) = delete;

    // A new engine in place of the one there was, with the scenes registered.
    void NewEngine();
    // Waits for the check; throws its first error. A game that ends calls it before it says
    // that all went well, so that no run ends well on faulty content.
    void AwaitCheck();

    // Seeds the generator, loads the boot scene and applies the options that must hold
    // before its first frame (an ad-free player's root starts without interstitials).
    void Start(const Options& o);
};

// The content folder: the one given, else the one installed beside the sources.
std::filesystem::path ContentDir(const std::optional<std::string>& given);
