#pragma once
// The boot scene's loading screen: after 3 seconds, on to the world map, or into the
// prologue campaign while the prologue is not finished; its bar fills as the wait runs. Its
// campaign field names a type of a higher layer, so the top layer (game/) registers it with the
// root.
#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {
class Image;
}

struct Campaign;

class LoadingScreen : public engine::Component {
  public:
    engine::AssetRef<Campaign> prologueCampaign;
    engine::Ref<engine::Image> loadingBar; // optional: its fill amount shows the wait's progress

    void OnStart() override;
    void OnUpdate() override;

    static constexpr int kWorldMapScene = 1;

  private:
    engine::Routine COR_Boot();
    const engine::Wait _waitDuration{3.0f};
    double _startedAt = 0;
};
