/*
 * Hands the builder's back button to the current CampaignStarter, which does the actual return
 * home.
 */
#include "builder/UIEditorNav.h"

#include "core/CampaignStarter.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UIEditorNav::OnBackButton() {
    CampaignStarter* campaigns = CampaignStarter::Current();
    // Without a campaign service the click is logged and the editor stays open.
    if (!campaigns) {
        engine().log().Log("UIEditorNav: no campaign service on the root; there is no way home");
        return;
    }
    campaigns->ReturnHome();
}

void UIEditorNav::Register(engine::Registry& r) {
    r.Component<UIEditorNav>("UIEditorNav").Method("OnBackButton", &UIEditorNav::OnBackButton);
}
