/*
 * Closes a lost battle: Show reports and empties the run's loot bag, saves and brings up the
 * dialog, and the proceed button then leads home or back into the prologue.
 */
#include "campaign/UIBattleLost.h"

#include "campaign/CampaignManager.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UIBattleLost::Show() {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    // Counted before the bag is cleared, or the text would report 0. Three items give "You have
    // lost 3 items."; without a run the number is 0.
    const std::size_t n = run ? run->lootBag.size() : 0;
    widgets::SetText(subSummary, "You have lost " + std::to_string(n) + " items.");
    if (run)
        run->lootBag.clear();
    // Saving follows the clearing, so the bag is already empty when SaveFile runs.
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->SaveFile();
    else
        engine().log().Log("UIBattleLost: no PersistentData service; nothing saved");
    widgets::Show(levelOutroCurtain);
    gameObject().SetActive(true);
}

void UIBattleLost::OnProceedButton() {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    // Both are needed, one to choose the way and one to take it; without either, the dialog stays
    // as it is.
    if (!run || !data) {
        engine().log().Log("UIBattleLost: the root's services are missing; no way on");
        return;
    }
    if (data->liveSaveData->finishedPrologue)
        run->ReturnHome();
    else
        run->StartCampaign(prologue);
}

void UIBattleLost::Register(engine::Registry& r) {
    r.Component<UIBattleLost>("UIBattleLost")
        .Field("subSummary", &UIBattleLost::subSummary)
        .Field("levelOutroCurtain", &UIBattleLost::levelOutroCurtain)
        .Field("prologue", &UIBattleLost::prologue)
        .Method("Show", &UIBattleLost::Show)
        .Method("OnProceedButton", &UIBattleLost::OnProceedButton);
}
