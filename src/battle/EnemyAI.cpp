/*
 * Prepares a move and later plays it through the battle manager. DecideNextMove fills the hand and
 * stores the intention, and PlayNext hands that same card to the manager, so a decision has to
 * come before a play. Init must have set the manager before either.
 */
#include "battle/EnemyAI.h"

#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "battle/IntentionSign.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/BaseSkill.h"

void EnemyAI::Init(BattleManager& _manager) {
    _battleManager = &_manager;
}

void EnemyAI::DecideNextMove() {
    intention = nullptr;
    DeckManager* deck = nullptr;
    if (BattleManager* m = _battleManager.get(); m && m->enemy)
        deck = m->enemy->deckManager.get();
    if (deck) {
        deck->DrawCards(4);
        const int count = static_cast<int>(deck->handPile.size());
        // Range leaves out its upper bound: a hand of 4 gives index 0 to 3.
        if (count > 0)
            intention = deck->handPile[engine().random().Range(0, count)];
    }
    if (!intention)
        engine().log().Log("EnemyAI: '" + gameObject().name + "' has no card in hand to play");
    VisualizeIntention();
}

void EnemyAI::PlayNext() {
    _turn = _battleManager ? _battleManager->currentState : nullptr;
    StartRoutine(CO_PlayNext());
}

engine::Routine EnemyAI::CO_PlayNext() {
    co_await _moveWait;
    if (intention && _battleManager)
        _battleManager->OnSkillUse(intention);
    co_await _endWait;
    // If the move or the wait brought a new state, the remembered one no longer matches and must
    // not end a turn.
    std::shared_ptr<BattleState> state = _turn.lock();
    if (_battleManager && state && state == _battleManager->currentState)
        state->EndTurn();
}

void EnemyAI::VisualizeIntention() {
    if (!intentionSign)
        return;
    if (intention)
        intentionSign->Visualize(intention);
    else
        intentionSign->DisableAll();
}

void EnemyAI::Register(engine::Registry& r) {
    r.Component<EnemyAI>("EnemyAI").Field("intentionSign", &EnemyAI::intentionSign);
}
