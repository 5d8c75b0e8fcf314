#include "app/Boot.h"

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"

#include <stdexcept>

Boot::Boot(const std::filesystem::path& contentDir) {
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    content = std::make_unique<engine::Content>(registry, contentDir);
    try {
        NewEngine();
    } catch (const engine::ContentError&) {
        StartCheck(*content).Wait(); // the whole check's first error, as start-up gave it
        throw;
    }
    check = std::make_unique<StartCheck>(*content);
    if (!engine->HasScene(0))
        check->Wait(); // without a boot scene there is nothing to start: the check says why
}

void Boot::NewEngine() {
    engine = std::make_unique<engine::Engine>();
    content->RegisterScenesOnDemand(*engine);
    // The scene is compiled before its load, where a faulty document leaves the frame (a
    // build that throws is logged and the game goes on): the check, which meets it too,
    // names the first in its order.
    engine->frameGate = [this](std::optional<int> sceneLoad) {
        check->Poll();
        if (sceneLoad) {
            try {
                content->CompileScene(*sceneLoad);
            } catch (const engine::ContentError&) {
                check->Wait();
                throw;
            }
        }
    };
}

void Boot::AwaitCheck() {
    check->Wait();
}

void Boot::Start(const Options& o) {
    if (o.seed)
        engine->random().Seed(*o.seed);
    engine->LoadSceneNow(0);
    if (o.adFree) {
        AdManager* ads = GameManager::Service(&GameManager::AdManager);
        if (!ads)
            throw std::runtime_error("--ad-free: the boot scene's root has no AdManager");
        ads->AdFreeUser = true;
    }
}

std::filesystem::path ContentDir(const std::optional<std::string>& given) {
    return given ? std::filesystem::path(*given) : std::filesystem::path(CHIMERA_CONTENT_DIR);
}
