/*
 * Shows the state of a campaign and starts it after a short curtain. Both Show forms end in the
 * one that takes a campaign, which stores it, fills the two texts and disables the proceed button
 * if the campaign or a usable creature is missing. OnProceedButton starts the routine that hands
 * the stored campaign to CampaignManager.
 */
#include "campaign/UIEmbark.h"

#include "campaign/CampaignManager.h"
#include "campaign/RegionHabitat.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UIEmbark::Show(const engine::AssetRef<Campaign>& campaign) {
    _campaign = campaign;
    const RegionHabitat* habitat = campaign ? campaign->RegionHabitat().get() : nullptr;
    // Missing data does not stop the dialog: the text falls back to 0 and the log says which part
    // was absent.
    if (!habitat)
        engine().log().Log("UIEmbark: " +
                           (campaign ? "campaign '" + campaign->name + "' has no regionHabitat"
                                     : std::string("no campaign")) +
                           "; its contamination is shown as 0");
    widgets::SetText(contaminationLevelText,
                     "Contamination " + std::to_string(habitat ? habitat->contaminationLevel : 0) +
                         "%");
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    const GameData* save = data ? data->liveSaveData.get() : nullptr;
    const PlayerAttributes* attributes = save ? save->playerAttributes.get() : nullptr;
    // Any missing link from the service down to the list counts as no bosses; two entries in a
    // campaign of three read "Bosses: 2/3".
    const std::size_t slain =
        attributes && attributes->_bossesSlain ? attributes->_bossesSlain->size() : 0;
    widgets::SetText(bossesSlainText,
                     "Bosses: " + std::to_string(slain) + "/" +
                         std::to_string(campaign ? campaign->campaignBossCount : 0));
    const SerializedCreature* creature = save ? save->serializedCreature.get() : nullptr;
    // A creature counts only with at least one body part, so an empty record is refused as well.
    if (!campaign || !creature || !creature->bodyParts || creature->bodyParts->empty())
        widgets::SetInteractable(proceedButton, false);
    gameObject().SetActive(true);
}

void UIEmbark::Show() {
    Show(_campaign);
}

void UIEmbark::OnProceedButton() {
    StartRoutine(CO_Curtain());
}

void UIEmbark::OnClose() {
    gameObject().SetActive(false);
}

engine::Routine UIEmbark::CO_Curtain() {
    widgets::Show(outroCurtain);
    co_await engine::Wait{0.75f};
    if (CampaignManager* run = GameManager::Service(&GameManager::CampaignManager))
        run->StartCampaign(_campaign);
    else
        engine().log().Log("UIEmbark: no CampaignManager service; no campaign started");
}

void UIEmbark::Register(engine::Registry& r) {
    // The cast picks the Show without arguments, since the name alone is ambiguous between the
    // two.
    r.Component<UIEmbark>("UIEmbark")
        .Field("_campaign", &UIEmbark::_campaign)
        .Field("outroCurtain", &UIEmbark::outroCurtain)
        .Field("bossesSlainText", &UIEmbark::bossesSlainText)
        .Field("contaminationLevelText", &UIEmbark::contaminationLevelText)
        .Field("proceedButton", &UIEmbark::proceedButton)
        .Method("Show", static_cast<void (UIEmbark::*)()>(&UIEmbark::Show))
        .Method("OnProceedButton", &UIEmbark::OnProceedButton)
        .Method("OnClose", &UIEmbark::OnClose);
}
