/*
 * Announces the win on the canvas first, then tells the room's outcome handler; either may be
 * absent.
 */
#include "battle/BSWon.h"

#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/BattleOutcomeHandler.h"

void BSWon::Start() {
    if (BattleCanvas* canvas = _battleManager->battleCanvas.get())
        canvas->AnnounceWin();
    if (BattleOutcomeHandler* next = _battleManager->roomPostBattleController.get())
        next->OnBattleWon();
}
