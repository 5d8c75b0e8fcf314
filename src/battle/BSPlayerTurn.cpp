/*
 * Runs the player's half of a round, from filling the hand to emptying it and passing on to
 * BSEnemyTurn.
 */
#include "battle/BSPlayerTurn.h"

#include "battle/BSEnemyTurn.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "creature/Creature.h"
#include "items/BaseSkill.h"

void BSPlayerTurn::Start() {
    BattleManager& m = *_battleManager;
    // Zeroed before the draw: CardDrawSequence locks the cards it deals once this count reaches 2.
    m.movesCount = 0;
    m.turnCount += 1;
    if (m.player && m.player->deckManager)
        m.player->deckManager->DrawCards(4);
    if (m.battleCanvas) {
        // After DrawCards, since the canvas reads the deck's hand pile to know what to show.
        m.battleCanvas->DrawCardsVisually();
        m.battleCanvas->AnnouncePlayerTurn();
    }
}

void BSPlayerTurn::UseSkill(const std::shared_ptr<BaseSkill>& _skillToUse) {
    BattleManager& m = *_battleManager;
    if (_skillToUse && m.player && m.enemy)
        _skillToUse->Use(*m.player, *m.enemy, m, Turn::Player);
}

void BSPlayerTurn::EndTurn() {
    BattleManager& m = *_battleManager;
    if (m.battleCanvas)
        m.battleCanvas->DiscardHandVisually();
    if (m.player && m.player->deckManager)
        m.player->deckManager->DiscardHand();
    if (m.battleCanvas)
        m.battleCanvas->ToggleEndTurnButton();
    m.SetState(std::make_shared<BSEnemyTurn>(m));
}
