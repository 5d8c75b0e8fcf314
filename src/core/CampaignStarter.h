#pragma once
// Starting a campaign run and going home, as the boot flow and the builder ask them of the
// campaign service on the root object without knowing the campaign subsystem.
#include "engine/Asset.h"

struct Campaign;

class CampaignStarter {
  public:
    virtual ~CampaignStarter() = default;
    virtual void StartCampaign(const engine::AssetRef<Campaign>& campaign) = 0;
    // Loads the home scene; the run state stays as it is.
    virtual void ReturnHome() = 0;

    // The root's campaign service; nullptr without a root or service.
    static CampaignStarter* Current();
};
