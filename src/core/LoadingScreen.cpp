#include "core/LoadingScreen.h"
#include "engine/Registry.h"

#include "campaign/CampaignManager.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"

void LoadingScreen::OnStart() {
    StartRoutine(COR_Boot());
}

engine::Routine LoadingScreen::COR_Boot() {
    co_await _waitDuration;
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    CampaignManager* campaigns = GameManager::Service(&GameManager::CampaignManager);
    if (!data || !campaigns) {
        engine().log().Error("LoadingScreen: the boot scene has no root object with its services");
        co_return;
    }
    if (data->liveSaveData->finishedPrologue)
        engine().LoadScene(kWorldMapScene);
    else
        campaigns->StartCampaign(prologueCampaign);
}

void LoadingScreen::Register(engine::Registry& r) {
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("prologueCampaign", &LoadingScreen::prologueCampaign);
}
