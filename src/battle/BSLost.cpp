/*
 * Tells the room's outcome handler, if there is one, of the defeat.
 */
#include "battle/BSLost.h"

#include "battle/BattleManager.h"
#include "battle/BattleOutcomeHandler.h"

void BSLost::Start() {
    if (BattleOutcomeHandler* next = _battleManager->roomPostBattleController.get())
        next->OnBattleLost();
}
