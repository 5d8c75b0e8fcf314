/*
 * Leads from a beaten boss back home, with an upgrade choice in between when the boss is new to
 * the save. Show decides once whether it was slain before, and OnProceedButton follows that flag:
 * a repeat win goes straight to the return button, a first win through Choose and a second proceed
 * button. Choose changes the save data in memory, and OnReturnHomeButton then has it written
 * together with the loot.
 */
#include "campaign/UIBossWon.h"

#include "campaign/CampaignManager.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

#include <cstdint>

void UIBossWon::Show(const std::string& bossId) {
    _bossId = bossId;
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    // Taken before Choose adds this boss to the slain list. Without save data it is false, so the
    // choice is still offered.
    _bossSlainBefore = data && data->liveSaveData->playerAttributes->IsBossSlainBefore(bossId);
    gameObject().SetActive(true);
}

void UIBossWon::OnProceedButton() {
    if (_bossSlainBefore) {
        widgets::ShowOwner(summaryText, false);
        widgets::Show(returnHomeButton);
    } else {
        widgets::SetText(headerText, "Choose...");
        widgets::ShowOwner(summaryText, false);
        widgets::Show(chooseAttacksButton);
        widgets::Show(chooseBlocksButton);
    }
    widgets::Hide(proceedButton);
}

void UIBossWon::OnChoseAttacks() {
    Choose(&PlayerAttributes::_attackUpgrades, kAttacksUpgraded);
}

void UIBossWon::OnChoseBlocks() {
    Choose(&PlayerAttributes::_blockUpgrades, kBlocksUpgraded);
}

// The pointer to member picks which counter rises, so both choices share one path: with
// _attackUpgrades at 2, OnChoseAttacks leaves it at 3 and the block count untouched.
void UIBossWon::Choose(std::int32_t PlayerAttributes::*upgrades, const std::string& text) {
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData)) {
        PlayerAttributes& attributes = *data->liveSaveData->playerAttributes;
        // The list is optional and may be absent until a boss is recorded; push_back needs it to
        // exist.
        if (!attributes._bossesSlain)
            attributes._bossesSlain.emplace();
        attributes._bossesSlain->push_back(_bossId);
        // A count read from the save file may already be the largest there is.
        if (attributes.*upgrades < INT32_MAX)
            ++(attributes.*upgrades);
    } else {
        engine().log().Log("UIBossWon: no PersistentData service; the upgrade is not kept");
    }
    // Both buttons go, whichever was pressed, so one win gives one upgrade.
    widgets::Hide(chooseAttacksButton);
    widgets::Hide(chooseBlocksButton);
    widgets::SetText(summaryText, text);
    widgets::ShowOwner(summaryText);
    widgets::Show(proceedStage2Button);
}

void UIBossWon::OnProceedStage2Button() {
    widgets::ShowOwner(summaryText, false);
    widgets::Hide(proceedStage2Button);
    widgets::Show(returnHomeButton);
}

void UIBossWon::OnReturnHomeButton() {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    if (!run) {
        engine().log().Log("UIBossWon: no CampaignManager service");
        return;
    }
    run->TransferLootbagToInventoryAndSaveGame();
    run->ReturnHome();
}

void UIBossWon::Register(engine::Registry& r) {
    using U = UIBossWon;
    r.Component<U>("UIBossWon")
        .Field("summaryText", &U::summaryText)
        .Field("headerText", &U::headerText)
        .Field("proceedButton", &U::proceedButton)
        .Field("chooseAttacksButton", &U::chooseAttacksButton)
        .Field("chooseBlocksButton", &U::chooseBlocksButton)
        .Field("returnHomeButton", &U::returnHomeButton)
        .Field("proceedStage2Button", &U::proceedStage2Button)
        .Method("OnProceedButton", &U::OnProceedButton)
        .Method("OnChoseAttacks", &U::OnChoseAttacks)
        .Method("OnChoseBlocks", &U::OnChoseBlocks)
        .Method("OnProceedStage2Button", &U::OnProceedStage2Button)
        .Method("OnReturnHomeButton", &U::OnReturnHomeButton);
}
