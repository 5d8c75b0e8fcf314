/*
 * Lets the player pick one of three pathways and passes the pick to the run state. Show fetches
 * the CampaignManager that Take uses later, so it has to run before a choice. Each choice goes
 * through Take first, and only when that succeeds does Dialogue replace the buttons with the text
 * and the way on.
 */
#include "campaign/UICrossroads.h"

#include "campaign/CampaignManager.h"
#include "campaign/Crossroads.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UICrossroads::Show() {
    _campaignManager = GameManager::Service(&GameManager::CampaignManager);
    gameObject().SetActive(true);
}

void UICrossroads::ChoseLeft() {
    // A refused pathway leaves the buttons up, so another one can still be chosen.
    if (Take(&Crossroads::leftPath, "left"))
        Dialogue("So you have chosen left...");
}

void UICrossroads::ChoseRight() {
    if (Take(&Crossroads::rightPath, "right"))
        Dialogue("So you have chosen right...");
}

void UICrossroads::ChoseForward() {
    if (Take(&Crossroads::forwardPath, "forward"))
        Dialogue("So you have ignored the distractions... or prizes...");
}

void UICrossroads::CloseButtons() {
    widgets::Hide(takeLeftButton);
    widgets::Hide(takeRightButton);
    widgets::Hide(takeForwardButton);
}

void UICrossroads::Dialogue(const std::string& text) {
    // With the buttons hidden, the player cannot pick a second pathway from this dialog.
    CloseButtons();
    widgets::SetText(summaryText, text);
    widgets::ShowOwner(summaryText);
    widgets::Show(proceedButton);
}

bool UICrossroads::Take(engine::AssetRef<Pathway> Crossroads::*side, const char* name) {
    CampaignManager* run = _campaignManager.get();
    if (!run) {
        engine().log().Log("UICrossroads: no run state (the dialog was not shown through Show)");
        return false;
    }
    // Read before TakePathway moves the run state on.
    auto room = std::dynamic_pointer_cast<const Crossroads>(run->GetCurrentRoom());
    // The room is tested first because the pathway is read through it; a room of another kind
    // casts to null and is refused too.
    if (!room || !(room.get()->*side)) {
        engine().log().Log(std::string("UICrossroads: the current room has no ") + name +
                           " pathway; choose another way");
        return false;
    }
    // The local pointer shares ownership of the room, so the pathway read from it stays valid
    // during the call even if the run lets go of the room.
    run->TakePathway(room.get()->*side);
    return true;
}

void UICrossroads::Register(engine::Registry& r) {
    using U = UICrossroads;
    r.Component<U>("UICrossroads")
        .Field("takeLeftButton", &U::takeLeftButton)
        .Field("takeRightButton", &U::takeRightButton)
        .Field("takeForwardButton", &U::takeForwardButton)
        .Field("proceedButton", &U::proceedButton)
        .Field("summaryText", &U::summaryText)
        .Field("subSummaryText", &U::subSummaryText)
        .Method("Show", &U::Show)
        .Method("ChoseLeft", &U::ChoseLeft)
        .Method("ChoseRight", &U::ChoseRight)
        .Method("ChoseForward", &U::ChoseForward);
}
