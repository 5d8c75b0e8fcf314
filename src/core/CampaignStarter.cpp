/*
 * Finds the root's campaign service and hands it out as a CampaignStarter.
 */
#include "core/CampaignStarter.h"

#include "core/GameManager.h"

// CampaignManager is only a declared name here, so its link to CampaignStarter has to be found at
// run time by dynamic_cast; a service that does not implement the interface gives nullptr.
CampaignStarter* CampaignStarter::Current() {
    GameManager* root = GameManager::Instance.get();
    return root ? dynamic_cast<CampaignStarter*>(root->CampaignManager.object()) : nullptr;
}
