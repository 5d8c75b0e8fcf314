// Feeds a fuzzed document to the content loader, amid the shipped content, through the registry
// of every game type, and loads it the way the game loads its kind: a data asset is read, a
// template made into an object, a scene built and played for a few frames, a scene list
// registered and its boot scene played. The loader may refuse the document with a
// ContentError and a scene may log its faults; anything else escaping is a fault.
//
// An input is "PATH\nDOCUMENT": the document takes the place of the shipped file PATH in a
// copy of content/ (a PATH that is no shipped document picks one by its hash). ./test --fuzz
// makes one such seed of every shipped document; mutations change the document's values and
// keep it JSON, so that most of them reach the loader's checks and the components.
#include "JsonMutator.h"
#include "core/GameManager.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/LoadGuard.h"
#include "engine/PersistentStore.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 3;

struct Setting {
    engine::Registry registry;
    fs::path folder;                  // the copy of content/ and the data folder beside it
    fs::path root;                    // the copy of content/
    std::vector<std::string> paths;   // every shipped document, relative to the root
    std::vector<std::string> shipped; // their bytes

    Setting() {
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        folder = fs::temp_directory_path() / ("chimera-fuzz-content-" + std::to_string(getpid()));
        root = folder / "content";
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::copy(CHIMERA_CONTENT_DIR, root, fs::copy_options::recursive);
        // A boot scene among the fuzzed ones reads and writes saves here, never the player's.
        engine::PersistentStore::SetFolder(folder / "data");
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                paths.push_back(entry.path().lexically_relative(root).generic_string());
        std::sort(paths.begin(), paths.end());
        for (const std::string& p : paths)
            shipped.push_back(Read(root / p));
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& path, std::string_view bytes) const {
        std::ofstream(root / path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

Setting& TheSetting() {
    static Setting* s = [] {
        auto* made = new Setting;
        std::atexit([] { fs::remove_all(TheSetting().folder); });
        return made;
    }();
    return *s;
}

void Play(engine::Engine& e) {
    for (int i = 0; i < kFrames; ++i)
        e.Step(engine::Engine::kFixedFrame);
}

void LoadAsTheGameDoes(engine::Content& content, const std::string& path, std::string_view doc) {
    const nlohmann::json parsed = nlohmann::json::parse(doc, nullptr, false);
    const std::string kind =
        parsed.is_object() && parsed.contains("kind") && parsed["kind"].is_string()
            ? parsed["kind"].get<std::string>()
            : "";
    engine::Engine e;
    try {
        if (kind == "Template") {
            content.LoadTemplate(path)->Instantiate(e);
            Play(e);
        } else if (kind == "Scene") {
            e.RegisterScene(0, content.LoadScene(path), "fuzzed");
            e.LoadSceneNow(0);
            Play(e);
        } else if (kind == "SceneList") {
            content.RegisterScenes(e, path);
            e.LoadSceneNow(0);
            Play(e);
        } else {
            content.LoadAsset(path);
        }
    } catch (const engine::ContentError&) {
    } catch (const engine::LoadError&) {
    }
    GameManager::Instance = nullptr;
}

} // namespace

// The document is mutated value by value, its path line kept.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    const std::uint8_t* newline = std::find(data, data + size, '\n');
    if (newline == data + size)
        return LLVMFuzzerMutate(data, size, maxSize);
    return JsonMutator::Mutate(data, size, maxSize, seed,
                               static_cast<std::size_t>(newline - data) + 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = TheSetting();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = std::min(input.find('\n'), input.size());
    const std::string named(input.substr(0, newline));
    const std::string_view doc = input.substr(std::min(newline + 1, input.size()));
    auto at = std::find(s.paths.begin(), s.paths.end(), named);
    if (at == s.paths.end())
        at = s.paths.begin() + std::hash<std::string>{}(named) % s.paths.size();
    const std::size_t index = static_cast<std::size_t>(at - s.paths.begin());
    s.Write(*at, doc);
    {
        engine::Content content(s.registry, s.root);
        LoadAsTheGameDoes(content, *at, doc);
    }
    s.Write(*at, s.shipped[index]);
    return 0;
}
