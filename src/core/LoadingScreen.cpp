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
    GameManager* root = GameManager::Instance.get();
    if (!root || !root->PersistentData || !root->CampaignManager) {
        engine().log().Log("LoadingScreen: the boot scene has no root object with its services");
        co_return;
    }
    if (root->PersistentData->liveSaveData->finishedPrologue)
        engine().LoadScene(kWorldMapScene);
    else
        root->CampaignManager->StartCampaign(prologueCampaign);
}

void LoadingScreen::Register(engine::Registry& r) {
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("prologueCampaign", &LoadingScreen::prologueCampaign);
}
