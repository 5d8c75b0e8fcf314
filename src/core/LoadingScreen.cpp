/*
 * Holds the boot scene for a fixed wait, then picks the next scene from the live save. OnStart
 * notes the time and starts the routine; OnUpdate moves the bar from the same clock independently,
 * so an unset bar does not affect the flow.
 */
#include "core/LoadingScreen.h"

#include "core/CampaignStarter.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

#include <algorithm>

void LoadingScreen::OnStart() {
    _startedAt = engine().clock().time;
    StartRoutine(COR_Boot());
}

void LoadingScreen::OnUpdate() {
    if (!loadingBar)
        return;
    const double waited = engine().clock().time - _startedAt;
    // After 1.5 of the 3 seconds the bar is half full; the clamp keeps it at 1 if the screen stays
    // up longer.
    loadingBar->fillAmount = std::clamp(float(waited / _waitDuration.seconds), 0.0f, 1.0f);
}

engine::Routine LoadingScreen::COR_Boot() {
    co_await _waitDuration;
    // Services are looked up after the wait, not before. If one is missing, the routine ends and
    // the loading screen stays.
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
