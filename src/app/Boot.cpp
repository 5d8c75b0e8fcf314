#include "app/Boot.h"

#include "game/GameTypes.h"

Boot::Boot(const std::filesystem::path& contentDir) {
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    content = std::make_unique<engine::Content>(registry, contentDir);
    engine = std::make_unique<engine::Engine>();
    content->RegisterScenes(*engine);
}

std::filesystem::path ContentDir(const std::optional<std::string>& given) {
    return given ? std::filesystem::path(*given) : std::filesystem::path(CHIMERA_CONTENT_DIR);
}
