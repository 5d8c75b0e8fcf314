#include "app/Boot.h"

#include "ads/AdManager.h"
#include "app/MediaCheck.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"

#include <stdexcept>

Boot::Boot(const std::filesystem::path& contentDir) {
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    content = std::make_unique<engine::Content>(registry, contentDir);
    engine = std::make_unique<engine::Engine>();
    content->RegisterScenes(*engine);
    if (std::vector<engine::ContentError> broken = MediaProblems(content->TakeMediaUses());
        !broken.empty())
        throw broken.front();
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
