/*
 * Drives the bonfire room's choices and their effect on the run's HP, the loot bag and the save.
 * Show opens the dialog, a choice hides the three choice buttons and then reveals the one button
 * that leads on, and leaving the room is a separate press. Healing works on the campaign HP held
 * by CampaignManager, with the maximum taken from the save data in PersistentData. In the prologue
 * the choices are hidden at once, and the enter button starts a routine that marks the prologue
 * finished, saves and goes home.
 */
#include "campaign/UIBonfire.h"

#include "campaign/CampaignManager.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "core/HitPoints.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

#include <algorithm>

namespace {

// Looks the service up anew on each call, so callers hold no pointer between button presses; they
// must test for null, which is logged here.
CampaignManager* Run(engine::Component& asker) {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    if (!run)
        asker.engine().log().Log("UIBonfire: no CampaignManager service");
    return run;
}

} // namespace

void UIBonfire::Show(const engine::Ref<BattleManager>& battleManager, bool isPrologue) {
    _battleManager = battleManager;
    if (isPrologue) {
        // Outside the prologue the buttons stay as they were; only the prologue swaps the three
        // choices for the enter button.
        widgets::SetText(headerText, "Bonfire");
        widgets::Show(enterTheRealmButton);
        CloseButtons();
    }
    gameObject().SetActive(true);
}

void UIBonfire::CloseButtons() {
    widgets::Hide(healButton);
    widgets::Hide(secureButton);
    widgets::Hide(returnButton);
}

void UIBonfire::Heal(int healAmount) {
    CampaignManager* run = Run(*this);
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!run || !data)
        return;
    // The sum is limited at both ends: with 300 HP, a heal of 200 and a maximum of 425, 500
    // becomes 425, while a negative amount stops at 0. std::clamp requires that the maximum is not
    // below 0.
    const int maxHp = HitPoints::Maximum(data->liveSaveData->playerAttributes->_maxHp);
    // Clamped in 64 bits: a large authored heal must not wrap the sum.
    const long long healed = static_cast<long long>(run->PlayerCampaignHp()) + healAmount;
    run->SetPlayerCampaignHp(static_cast<int>(std::clamp<long long>(healed, 0, maxHp)));
}

std::string UIBonfire::HealLine(int before, int after, int maxHp) {
    return "Healed " + std::to_string(after - before) + " HP: now " + std::to_string(after) + "/" +
           std::to_string(maxHp);
}

void UIBonfire::HealAndShow(int healAmount) {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    // Read before Heal changes it, so the line gives the real gain rather than the authored
    // amount: 300 raised by 200 under a maximum of 425 reads as healed 125.
    const int before = run ? run->PlayerCampaignHp() : 0;
    Heal(healAmount);
    if (!run || !data)
        return;
    widgets::SetText(healResultText,
                     HealLine(before, run->PlayerCampaignHp(),
                              HitPoints::Maximum(data->liveSaveData->playerAttributes->_maxHp)));
    widgets::ShowOwner(healResultText);
}

void UIBonfire::ChoseHeal() {
    HealAndShow(bonfireHealAmount);
    CloseButtons();
    widgets::SetText(summaryText, "So you have chosen heal... \n Alright, eat these.");
    widgets::ShowOwner(summaryText);
    widgets::SetText(subSummaryText, "*You spotted some mysterious herbs left by the bonfire*");
    widgets::ShowOwner(subSummaryText);
    widgets::Show(proceedButton);
}

void UIBonfire::ChoseSecure() {
    HealAndShow(saveHealAmount);
    CloseButtons();
    CampaignManager* run = Run(*this);
    // Counted before the transfer, so the text gives what the bag held at the press.
    const std::size_t n = run ? run->lootBag.size() : 0;
    const bool saved = run && run->TransferLootbagToInventoryAndSaveGame();
    // Unsaved, the items are still the player's while the game runs (the save notice says
    // why), and the next save that works writes them.
    widgets::SetText(summaryText, saved
                                      ? "Wise choice. \n You saved " + std::to_string(n) + " items."
                                      : "Wise choice. \n Your " + std::to_string(n) +
                                            " items are kept, but not saved yet.");
    widgets::ShowOwner(summaryText);
    widgets::Show(proceedButton);
}

void UIBonfire::ChoseReturnHome() {
    CloseButtons();
    widgets::SetText(summaryText, "You will return home with your loot.");
    widgets::ShowOwner(summaryText);
    // The loot is moved and saved at the choice itself; the go-home button afterwards only leaves.
    if (CampaignManager* run = Run(*this))
        run->TransferLootbagToInventoryAndSaveGame();
    widgets::Show(goHomeButton);
}

void UIBonfire::OnReturnHomeButton() {
    if (CampaignManager* run = Run(*this))
        run->ReturnHome();
}

void UIBonfire::OnEnterTheRealmButton() {
    // The creature is replaced in memory straight away; the save at the end of the routine comes
    // after it.
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->serializedCreature = std::make_shared<SerializedCreature>();
    StartRoutine(CO_CurtainRealm());
}

engine::Routine UIBonfire::CO_CurtainRealm() {
    widgets::Show(curtainIn);
    co_await engine::Wait{1.0f};
    // Set before the transfer, which saves the game, so that the save carries the flag. The
    // services are looked up after the wait, not held across it.
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->finishedPrologue = true;
    if (CampaignManager* run = Run(*this)) {
        run->TransferLootbagToInventoryAndSaveGame();
        run->ReturnHome();
    }
}

void UIBonfire::Register(engine::Registry& r) {
    using U = UIBonfire;
    r.Component<U>("UIBonfire")
        .Field("healButton", &U::healButton)
        .Field("secureButton", &U::secureButton)
        .Field("returnButton", &U::returnButton)
        .Field("proceedButton", &U::proceedButton)
        .Field("goHomeButton", &U::goHomeButton)
        .Field("enterTheRealmButton", &U::enterTheRealmButton)
        .Field("summaryText", &U::summaryText)
        .Field("subSummaryText", &U::subSummaryText)
        .Field("headerText", &U::headerText)
        .Field("healResultText", &U::healResultText)
        .Field("curtainIn", &U::curtainIn)
        .Field("bonfireHealAmount", &U::bonfireHealAmount)
        .Field("saveHealAmount", &U::saveHealAmount)
        .Method("ChoseHeal", &U::ChoseHeal)
        .Method("ChoseSecure", &U::ChoseSecure)
        .Method("ChoseReturnHome", &U::ChoseReturnHome)
        .Method("OnReturnHomeButton", &U::OnReturnHomeButton)
        .Method("OnEnterTheRealmButton", &U::OnEnterTheRealmButton);
}
