/*
 * Runs the enemy's half of a round: Start plays the move chosen beforehand, and EndTurn chooses
 * the next one before handing over to BSPlayerTurn.
 */
#include "battle/BSEnemyTurn.h"

#include "battle/BSPlayerTurn.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "creature/Creature.h"
#include "items/BaseSkill.h"

void BSEnemyTurn::Start() {
    BattleManager& m = *_battleManager;
    if (m.enemyAI)
        m.enemyAI->PlayNext();
    if (m.enemy && m.enemy->deckManager)
        m.enemy->deckManager->DiscardHand();
}

void BSEnemyTurn::UseSkill(const std::shared_ptr<BaseSkill>& _skillToUse) {
    BattleManager& m = *_battleManager;
    if (_skillToUse && m.player && m.enemy)
        _skillToUse->Use(*m.enemy, *m.player, m, Turn::Enemy);
    if (m.battleCanvas)
        m.battleCanvas->UpdateHpBars();
}

void BSEnemyTurn::EndTurn() {
    BattleManager& m = *_battleManager;
    if (m.enemyAI)
        m.enemyAI->DecideNextMove();
    // The second flip of the round: BSPlayerTurn::EndTurn made the first, so the button is now
    // back as it was.
    if (m.battleCanvas)
        m.battleCanvas->ToggleEndTurnButton();
    m.SetState(std::make_shared<BSPlayerTurn>(m));
}
