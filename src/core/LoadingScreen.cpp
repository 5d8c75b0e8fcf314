#include "core/LoadingScreen.h"

#include "core/CampaignStarter.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"

void LoadingScreen::OnStart() {
    StartRoutine(COR_Boot());
}

engine::Routine LoadingScreen::COR_Boot() {
    co_await _waitDuration;
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    CampaignStarter* campaigns = CampaignStarter::Current();
    if (!data || !campaigns) {
        engine().log().Error("LoadingScreen: the boot scene has no root object with its services");
        co_return;
    }
    if (data->liveSaveData->finishedPrologue)
        engine().LoadScene(kWorldMapScene);
    else
        campaigns->StartCampaign(prologueCampaign);
}
