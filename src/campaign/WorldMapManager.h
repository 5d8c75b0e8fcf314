#pragma once
// The world map, home between campaigns: the home music and the way to the bonfire location.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class WorldmapTutorial;

class WorldMapManager : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<WorldmapTutorial> worldmapTutorial;
    int bonfireSceneIndex = 0;

    // Switches to the home music unless it is the one on the music player already.
    void OnCreate() override;
    void GoLocationBonfire();
};
