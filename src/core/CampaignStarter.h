#pragma once
// Starting a campaign run, as the boot flow asks it of the campaign service on the root
// object without knowing the campaign subsystem.
#include "engine/Asset.h"

struct Campaign;

class CampaignStarter {
  public:
    virtual ~CampaignStarter() = default;
    virtual void StartCampaign(const engine::AssetRef<Campaign>& campaign) = 0;

    // The root's campaign service; nullptr without a root or service.
    static CampaignStarter* Current();
};
