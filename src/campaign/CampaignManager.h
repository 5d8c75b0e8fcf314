#pragma once
// The run state of the campaign being played; lives on the root object across room loads.
#include "battle/EnemyDeckUpgradeRange.h"
#include "campaign/Campaign.h"
#include "core/CampaignStarter.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

class Item;

class CampaignManager : public engine::Component,
                        public CampaignStarter,
                        public EnemyDeckUpgradeRange {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    engine::AssetRef<Campaign> activeCampaign;
    int roomIndex = 0;    // -1 between taking a pathway and entering its first room
    int roomsEntered = 0; // rooms of this run so far, the current one included
    engine::AssetRef<Pathway> currentPathway;
    std::vector<std::shared_ptr<Item>> lootBag; // found on this run, not yet secured
    int homeSceneIndex = 0;
    engine::AssetRef<engine::AudioClip> homeMusic;
    engine::AssetRef<engine::AudioClip> winMusic;
    engine::AssetRef<engine::AudioClip> loseMusic;

    int PlayerCampaignHp() const { return _playerCampaignHp; }
    void SetPlayerCampaignHp(int hp) { _playerCampaignHp = hp; }
    const engine::AssetRef<Pathway>& LastPathwayBeforeCrossroads() const {
        return _lastPathwayBeforeCrossroads;
    }
    int LastIndexBeforeCrossroads() const { return _lastIndexBeforeCrossroads; }

    // Begins a run: room 0 of the entry path at full campaign HP, the campaign's scene and
    // music. The loot bag and the remembered crossroads stay as they are.
    void StartCampaign(const engine::AssetRef<Campaign>& campaign) override;
    // The next room of the pathway, in a fresh load of the campaign scene. Past the end of
    // the pathway (a fault of the campaign's data) the run goes home, loot bag kept.
    void NextRoom();
    // Leaves the current crossroads into `toEnter`, remembering the crossroads; the next
    // NextRoom enters the first room of `toEnter`.
    void TakePathway(const engine::AssetRef<Pathway>& toEnter);
    // Back to the remembered crossroads; the next NextRoom enters it again. With none
    // remembered (a dead end not reached through a crossroads) the run goes home.
    void ReturnToLastCrossroads();
    // The room being played; nullptr when the run state names none (no pathway, or an index
    // outside it).
    engine::AssetRef<Room> GetCurrentRoom() const;
    // Loads the home scene; the run state stays as it is.
    void ReturnHome() override;
    // Moves the loot bag into the inventory and writes the save file; false when the save
    // file could not be written (logged), the items then being in the live record only.
    bool TransferLootbagToInventoryAndSaveGame();
    // The active campaign's range; 0 to 0 without one.
    int EnemyDeckUpgradeMin() const override;
    int EnemyDeckUpgradeMax() const override;

  private:
    // One log line saying why the run cannot go on, then home with the loot bag kept.
    void AbandonRun(const std::string& why);

    int _playerCampaignHp = 0;
    engine::AssetRef<Pathway> _lastPathwayBeforeCrossroads;
    int _lastIndexBeforeCrossroads = 0;
};
