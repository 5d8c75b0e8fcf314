/*
 * Opens the dead-end dialog and, on request, sends the run back to the last crossroads before
 * showing the button that leads on.
 */
#include "campaign/UIDeadend.h"

#include "campaign/CampaignManager.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UIDeadend::Show() {
    gameObject().SetActive(true);
}

void UIDeadend::ReturnToLastPost() {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    if (!run) {
        engine().log().Log("UIDeadend: no CampaignManager service");
        return;
    }
    // Comes before the button is shown, so the player cannot go on from the dead end itself.
    run->ReturnToLastCrossroads();
    widgets::Show(proceedButton);
}

void UIDeadend::Register(engine::Registry& r) {
    r.Component<UIDeadend>("UIDeadend")
        .Field("proceedButton", &UIDeadend::proceedButton)
        .Method("Show", &UIDeadend::Show)
        .Method("ReturnToLastPost", &UIDeadend::ReturnToLastPost);
}
