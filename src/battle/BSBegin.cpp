/*
 * Does the whole set-up in one pass inside Start, then replaces itself with BSPlayerTurn.
 */
#include "battle/BSBegin.h"

#include "battle/BSPlayerTurn.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "creature/Creature.h"

void BSBegin::Start() {
    BattleManager& m = *_battleManager;
    DeckManager& playerDeck = *m.player->deckManager;
    playerDeck.CalculateCreatureDeck();
    playerDeck.InitPlayDecks();
    Creature& enemy = *m.enemy;
    // Filled before UpdateHpBars below, which shows the current HP; the player's HP is left as it
    // came into the battle.
    enemy.battleStats.SetCurrentHp(enemy.CalculateMaxHp());
    enemy.deckManager->CalculateCreatureDeck();
    enemy.deckManager->InitPlayDecks();
    m.enemyAI->Init(m);
    m.enemyAI->DecideNextMove();
    m.battleCanvas->UpdateHpBars();
    m.SetState(std::make_shared<BSPlayerTurn>(m));
}
