#pragma once
// The boot scene's loading screen: after 3 seconds, on to the world map, or into the
// prologue campaign while the prologue is not finished. Its campaign field names a type of a
// higher layer, so the top layer (game/) registers it with the root.
#include "engine/Asset.h"
#include "engine/Component.h"

struct Campaign;

class LoadingScreen : public engine::Component {
  public:
    engine::AssetRef<Campaign> prologueCampaign;

    void OnStart() override;

    static constexpr int kWorldMapScene = 1;

  private:
    engine::Routine COR_Boot();
    const engine::Wait _waitDuration{3.0f};
};
