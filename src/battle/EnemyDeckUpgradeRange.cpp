/*
 * Finds the upgrade range by a dynamic cast of the root's campaign service.
 */
#include "battle/EnemyDeckUpgradeRange.h"

#include "core/GameManager.h"

const EnemyDeckUpgradeRange* EnemyDeckUpgradeRange::Current() {
    if (!GameManager::Instance)
        return nullptr;
    return dynamic_cast<const EnemyDeckUpgradeRange*>(
        GameManager::Instance->CampaignManager.object());
}
