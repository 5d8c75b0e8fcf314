#pragma once
// The run state of the campaign being played; lives on the root object across room loads.
#include "campaign/Campaign.h"
#include "core/CampaignStarter.h"
#include "engine/Component.h"

namespace engine {
class Registry;
}

#include <memory>
#include <vector>

class Item;

class CampaignManager : public engine::Component, public CampaignStarter {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::AssetRef<Campaign> activeCampaign;
    int roomIndex = 0;
    engine::AssetRef<Pathway> currentPathway;
    std::vector<std::shared_ptr<Item>> lootBag; // found on this run, not yet secured
    int homeSceneIndex = 0;
    engine::AssetRef<engine::AudioClip> homeMusic;
    engine::AssetRef<engine::AudioClip> winMusic;
    engine::AssetRef<engine::AudioClip> loseMusic;

    int PlayerCampaignHp() const { return _playerCampaignHp; }
    void SetPlayerCampaignHp(int hp) { _playerCampaignHp = hp; }

    // Begins a run: room 0 of the entry path at full campaign HP, the campaign's scene and
    // music. The loot bag and the remembered crossroads stay as they are.
    void StartCampaign(const engine::AssetRef<Campaign>& campaign) override;
    // Loads the scene homeSceneIndex.
    void ReturnHome() override;

  private:
    int _playerCampaignHp = 0;
    engine::AssetRef<Pathway> _lastPathwayBeforeCrossroads;
    int _lastIndexBeforeCrossroads = 0;
};
