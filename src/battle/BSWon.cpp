#include "battle/BSWon.h"

#include "battle/BattleManager.h"
#include "battle/BattleOutcomeHandler.h"

void BSWon::Start() {
    if (BattleOutcomeHandler* next = _battleManager->roomPostBattleController.get())
        next->OnBattleWon();
}
