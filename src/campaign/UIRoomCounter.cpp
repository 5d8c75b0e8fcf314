/*
 * Writes the campaign's name and the room number into a label once, at start, reading both from
 * the root's CampaignManager. The label is not refreshed afterwards, so roomsEntered has to be up
 * to date before this component starts.
 */
#include "campaign/UIRoomCounter.h"

#include "campaign/CampaignManager.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "engine/Registry.h"

// The number is printed as given, without an offset: roomsEntered 3 reads "Room 3".
std::string UIRoomCounter::Line(const std::string& campaign, int room) {
    return campaign + " \u00b7 Room " + std::to_string(room);
}

void UIRoomCounter::OnStart() {
    const CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    if (!run || !run->activeCampaign)
        return; // no run: the label keeps what the scene wrote
    widgets::SetText(label, Line(run->activeCampaign->CampaignName(), run->roomsEntered));
}

void UIRoomCounter::Register(engine::Registry& r) {
    r.Component<UIRoomCounter>("UIRoomCounter").Field("label", &UIRoomCounter::label);
}
