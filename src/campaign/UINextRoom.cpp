/*
 * Handles a press on the next-room button: running tweens are stopped, the button sound is played
 * and the root's CampaignManager is asked for the next room. Both services are looked up at the
 * press, so this component holds no run state itself.
 */
#include "campaign/UINextRoom.h"

#include "campaign/CampaignManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"

void UINextRoom::OnNextRoomButton() {
    // Stops every running tween, not just this dialog's, before the run moves on.
    engine().tweens().KillAll();
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlaySfx(buttonSFX);
    if (CampaignManager* run = GameManager::Service(&GameManager::CampaignManager))
        run->NextRoom();
    else
        engine().log().Log("UINextRoom: no CampaignManager service; no next room");
}

void UINextRoom::Register(engine::Registry& r) {
    r.Component<UINextRoom>("UINextRoom")
        .Field("outroCurtain", &UINextRoom::outroCurtain)
        .Field("buttonSFX", &UINextRoom::buttonSFX)
        .Method("OnNextRoomButton", &UINextRoom::OnNextRoomButton);
}
