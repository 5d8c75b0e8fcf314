/*
 * Runs a battle by holding one current state and passing it the played cards and the End Turn
 * press. StartBattle checks that the pieces are in place and enters BSBegin; from then on SetState
 * swaps states, and CheckBattleState moves to BSLost or BSWon when a side is out of HP. Hits and
 * block are handed to HitSequence along with this manager. A state may replace itself from inside
 * its own method, so calls into it go through a local shared pointer.
 */
#include "battle/BattleManager.h"

#include "battle/BSBegin.h"
#include "battle/BSLost.h"
#include "battle/BSWon.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleOutcomeHandler.h"
#include "battle/BattleTutorial.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/HitSequence.h"
#include "core/Hub.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

// Names the first gap found. Each creature is tested before its deckManager is read.
std::string BattleManager::Missing() const {
    if (!battleCanvas)
        return "no battleCanvas is set";
    if (!player || !player->deckManager)
        return "the player's creature or its DeckManager is missing";
    if (!enemy || !enemy->deckManager)
        return "the enemy creature or its DeckManager is missing";
    if (!enemyAI)
        return "the enemy has no EnemyAI";
    return {};
}

void BattleManager::StartBattle() {
    // An end state stays current too, so a finished battle can't be started again on this manager.
    if (currentState) {
        engine().log().Log(
            "BattleManager: the battle has already started; it is not started again");
        return;
    }
    if (const std::string missing = Missing(); !missing.empty()) {
        engine().log().Log("BattleManager: the battle cannot start: " + missing);
        return;
    }
    SetState(std::make_shared<BSBegin>(*this));
}

void BattleManager::SetState(std::shared_ptr<BattleState> _nextState) {
    // The outgoing state may be the caller: it lives until this call returns.
    std::shared_ptr<BattleState> outgoing = std::move(currentState);
    currentState = std::move(_nextState);
    // Start may itself call SetState, which moves currentState away; this copy keeps the starting
    // state alive until its Start returns. The state passed in must not be null, as Start is
    // called on it untested.
    std::shared_ptr<BattleState> starting = currentState;
    starting->Start();
}

void BattleManager::OnSkillUse(const std::shared_ptr<BaseSkill>& _skillToUse) {
    // The copy holds the state while the card plays, even if that card ends the battle and
    // replaces it.
    if (std::shared_ptr<BattleState> state = currentState)
        state->UseSkill(_skillToUse);
}

void BattleManager::OnEndTurnButton() {
    if (std::shared_ptr<BattleState> state = currentState)
        state->EndTurn();
    // Told after the state has handled the press, and just while the tutorial is active.
    BattleTutorial* tutorial = Hub::Slot(&Hub::BattleTutorial);
    if (tutorial && tutorial->isTutorialActive)
        tutorial->StageTwoCompleted();
}

bool BattleManager::IsOver() const {
    // With no state yet the casts give null, so a battle that has not begun is not over.
    return dynamic_cast<const BSWon*>(currentState.get()) ||
           dynamic_cast<const BSLost*>(currentState.get());
}

void BattleManager::CheckBattleState() {
    // Hits that land after the end stop here, so the outcome is not entered a second time.
    if (!currentState || IsOver())
        return;
    // If both sides are at 0 HP, this order makes it a loss.
    if (player && player->battleStats.CurrentHp() <= 0)
        SetState(std::make_shared<BSLost>(*this));
    else if (enemy && enemy->battleStats.CurrentHp() <= 0)
        SetState(std::make_shared<BSWon>(*this));
}

void BattleManager::PlayHit(const CardHit& hit, Creature& origin, Creature& target, Turn turn) {
    HitSequence::Strike(*this, hit, origin, target, turn);
}

void BattleManager::PlayClaw(const CardHit& hit, Creature& origin, Creature& target, Turn turn) {
    HitSequence::Claw(*this, hit, origin, target, turn);
}

void BattleManager::AddBlock(int amount, const engine::AssetRef<engine::AudioClip>& sfx,
                             Creature& origin, Turn turn) {
    HitSequence::Block(*this, amount, sfx, origin, turn);
}

void BattleManager::Register(engine::Registry& r) {
    r.Component<BattleManager>("BattleManager")
        .Field("battleCanvas", &BattleManager::battleCanvas)
        .Field("roomPostBattleController", &BattleManager::roomPostBattleController)
        .Field("player", &BattleManager::player)
        .Field("enemy", &BattleManager::enemy)
        .Field("enemyAI", &BattleManager::enemyAI)
        .Method("OnEndTurnButton", &BattleManager::OnEndTurnButton)
        .Method("StartBattle", &BattleManager::StartBattle);
}
