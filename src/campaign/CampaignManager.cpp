#include "campaign/CampaignManager.h"
#include "engine/Registry.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"

void CampaignManager::StartCampaign(const engine::AssetRef<Campaign>& campaign) {
    if (!campaign) {
        engine().log().Log("CampaignManager: StartCampaign without a campaign");
        return;
    }
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data) {
        engine().log().Log("CampaignManager: no PersistentData service; no campaign started");
        return;
    }
    roomIndex = 0;
    activeCampaign = campaign;
    _playerCampaignHp = data->liveSaveData->playerAttributes->_maxHp;
    currentPathway = campaign->entryPath;
    engine().LoadScene(campaign->campaignSceneIndex);
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlayMusic(campaign->CampaignMusic());
    else
        engine().log().Log("CampaignManager: no AudioManager service; the campaign plays silent");
}

void CampaignManager::ReturnHome() {
    if (!engine().HasScene(homeSceneIndex)) {
        engine().log().Log("CampaignManager: there is no home scene " +
                           std::to_string(homeSceneIndex) + " to return to");
        return;
    }
    engine().LoadScene(homeSceneIndex);
}

void CampaignManager::Register(engine::Registry& r) {
    r.Enum<RoomType>("RoomType", {{"Battle", RoomType::Battle},
                                  {"Bonfire", RoomType::Bonfire},
                                  {"Chest", RoomType::Chest},
                                  {"Random", RoomType::Random},
                                  {"Boss", RoomType::Boss},
                                  {"Crossroads", RoomType::Crossroads},
                                  {"Deadend", RoomType::Deadend},
                                  {"Prologue", RoomType::Prologue}});
    r.Asset<Room>("Room").Field("roomType", &Room::roomType);
    r.Asset<Pathway>("Pathway").Field("roomsInPath", &Pathway::roomsInPath);
    r.Asset<Campaign>("Campaign")
        .Field("_campaignName", &Campaign::_campaignName)
        .Field("campaignSceneIndex", &Campaign::campaignSceneIndex)
        .Field("campaignBossCount", &Campaign::campaignBossCount)
        .Field("_campaignMusic", &Campaign::_campaignMusic)
        .Field("_campaignEnemyDefaultDeckUpgradeRangeMin",
               &Campaign::_campaignEnemyDefaultDeckUpgradeRangeMin)
        .Field("_campaignEnemyDefaultDeckUpgradeRangeMax",
               &Campaign::_campaignEnemyDefaultDeckUpgradeRangeMax)
        .Field("entryPath", &Campaign::entryPath);
    r.Component<CampaignManager>("CampaignManager")
        .Field("homeSceneIndex", &CampaignManager::homeSceneIndex)
        .Field("homeMusic", &CampaignManager::homeMusic)
        .Field("winMusic", &CampaignManager::winMusic)
        .Field("loseMusic", &CampaignManager::loseMusic);
}
