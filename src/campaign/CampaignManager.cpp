/*
 * Moves a campaign run forward by keeping a pathway and an index into it, and by loading the same
 * campaign scene again for the next room. StartCampaign sets the index to 0, NextRoom raises it,
 * and GetCurrentRoom turns pathway and index into the room to play. TakePathway and
 * ReturnToLastCrossroads load nothing: they leave the index one short of its target, so a NextRoom
 * call must follow. A run that cannot go on ends in ReturnHome with its state and loot bag
 * untouched.
 */
#include "campaign/CampaignManager.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/HitPoints.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/InventorySerializer.h"

void CampaignManager::StartCampaign(const engine::AssetRef<Campaign>& campaign) {
    if (!campaign) {
        engine().log().Error("CampaignManager: StartCampaign without a campaign");
        return;
    }
    // Checked before any member changes, so a failed start leaves an earlier run as it was.
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data) {
        engine().log().Error("CampaignManager: no PersistentData service; no campaign started");
        return;
    }
    // The run state is complete before the scene load is requested, because objects of that scene
    // read it, as EnemyCreatureGenerator::OnCreate does with activeCampaign.
    roomIndex = 0;
    roomsEntered = 1;
    activeCampaign = campaign;
    _playerCampaignHp = HitPoints::Maximum(data->liveSaveData->playerAttributes->_maxHp);
    currentPathway = campaign->entryPath;
    engine().LoadScene(campaign->campaignSceneIndex);
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlayMusic(campaign->CampaignMusic());
    else
        engine().log().Warning(
            "CampaignManager: no AudioManager service; the campaign plays silent");
}

void CampaignManager::NextRoom() {
    if (!activeCampaign || !currentPathway) {
        AbandonRun("NextRoom without a campaign run");
        return;
    }
    const int count = static_cast<int>(currentPathway->roomsInPath.size());
    // After TakePathway the index is -1, so this tests room 0 and an empty pathway also ends the
    // run here.
    if (roomIndex + 1 >= count) {
        AbandonRun("the pathway '" + currentPathway->name + "' has no room after index " +
                   std::to_string(roomIndex));
        return;
    }
    ++roomIndex;
    // Counts entries, not distinct rooms: a crossroads entered again after a dead end counts a
    // second time.
    ++roomsEntered;
    engine().LoadScene(activeCampaign->campaignSceneIndex);
}

void CampaignManager::TakePathway(const engine::AssetRef<Pathway>& toEnter) {
    if (!toEnter) {
        engine().log().Log("CampaignManager: the crossroads has no pathway that way; "
                           "the player stays at the crossroads");
        return;
    }
    _lastPathwayBeforeCrossroads = currentPathway;
    _lastIndexBeforeCrossroads = roomIndex;
    currentPathway = toEnter;
    roomIndex = -1;
}

void CampaignManager::ReturnToLastCrossroads() {
    if (!_lastPathwayBeforeCrossroads) {
        AbandonRun("a dead end with no crossroads to return to");
        return;
    }
    currentPathway = _lastPathwayBeforeCrossroads;
    // One short, since NextRoom adds 1: a crossroads at index 3 is stored here as 2, one at index
    // 0 as -1.
    roomIndex = _lastIndexBeforeCrossroads - 1;
}

engine::AssetRef<Room> CampaignManager::GetCurrentRoom() const {
    if (!currentPathway || roomIndex < 0 ||
        roomIndex >= static_cast<int>(currentPathway->roomsInPath.size()))
        return nullptr;
    return currentPathway->roomsInPath[static_cast<std::size_t>(roomIndex)];
}

void CampaignManager::ReturnHome() {
    engine().LoadScene(homeSceneIndex);
}

bool CampaignManager::TransferLootbagToInventoryAndSaveGame() {
    InventorySerializer* inventories = GameManager::Service(&GameManager::InventorySerializer);
    if (!inventories) {
        engine().log().Log("CampaignManager: no InventorySerializer service; the loot bag stays "
                           "in the bag");
        return false;
    }
    std::shared_ptr<PlayerInventory> snapshot = inventories->GetInventorySnapshot();
    for (const auto& item : lootBag)
        snapshot->AddItemToInventory(item);
    // Emptied before the save is tried, so a second call after a failed save does not add the same
    // items twice.
    lootBag.clear();
    return inventories->SaveInventory(*snapshot);
}

void CampaignManager::AbandonRun(const std::string& why) {
    engine().log().Log("CampaignManager: " + why + "; going home with the loot bag kept");
    ReturnHome();
}

int CampaignManager::EnemyDeckUpgradeMin() const {
    return activeCampaign ? activeCampaign->_campaignEnemyDefaultDeckUpgradeRangeMin : 0;
}

int CampaignManager::EnemyDeckUpgradeMax() const {
    return activeCampaign ? activeCampaign->_campaignEnemyDefaultDeckUpgradeRangeMax : 0;
}

void CampaignManager::Register(engine::Registry& r) {
    r.Component<CampaignManager>("CampaignManager")
        .SceneIndexField("homeSceneIndex", &CampaignManager::homeSceneIndex)
        .Field("homeMusic", &CampaignManager::homeMusic)
        .Field("winMusic", &CampaignManager::winMusic)
        .Field("loseMusic", &CampaignManager::loseMusic);
}
