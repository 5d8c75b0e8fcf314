// Loading a scene document of 500 objects, each with components and references, and the
// game's own content as at start.
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// A content folder in the temporary directory holding one large scene.
std::filesystem::path WriteScene(int objects) {
    const auto root = std::filesystem::temp_directory_path() / "chimera-bench-content";
    std::filesystem::create_directories(root / "scenes");
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        const std::string id = "o" + std::to_string(i);
        nlohmann::json o = {
            {"id", id},
            {"name", "Object " + std::to_string(i)},
            {"position", {i % 25, 0, i / 25}},
            {"rotation", {0, i % 360, 0}},
            {"components",
             {{{"type", "Hover"}, {"upperLimit", 0.5}, {"lowerLimit", 0.5}, {"delay", 0}},
              {{"type", "TrailerTurntable"},
               {"transformToRotate", i > 0 ? "o" + std::to_string(i - 1) : id},
               {"rotationSpeed", {0, 10, 0}}}}},
        };
        list.push_back(o);
    }
    std::ofstream(root / "scenes/big.json") << nlohmann::json{{"kind", "Scene"}, {"objects", list}};
    return root;
}

void BM_SceneLoad500Objects(benchmark::State& state) {
    const auto root = WriteScene(500);
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    for (auto _ : state) {
        // A fresh loader each time: the document is read and parsed, not taken from a cache.
        engine::Content content(registry, root);
        engine::Engine e;
        e.RegisterScene(0, content.LoadScene("scenes/big.json"));
        e.LoadSceneNow(0);
        benchmark::DoNotOptimize(e.objectCount());
    }
}
BENCHMARK(BM_SceneLoad500Objects)->Unit(benchmark::kMillisecond);

// What the game reads at start: the scene list and every document its scenes refer to.
void BM_GameContentAtStart(benchmark::State& state) {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    for (auto _ : state) {
        engine::Content content(registry, CHIMERA_CONTENT_DIR);
        engine::Engine e;
        content.RegisterScenes(e);
        benchmark::DoNotOptimize(e.objectCount());
    }
}
BENCHMARK(BM_GameContentAtStart)->Unit(benchmark::kMillisecond);

} // namespace
