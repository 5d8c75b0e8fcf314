#pragma once
// Runs one battle between the player's creature and an enemy as a small state machine: a
// set-up state, alternating player and enemy turns, and two final states that hand over to
// what follows the battle. Every hit that can lower HP asks it whether the battle is over.
#include "battle/BattleState.h"
#include "engine/Component.h"
#include "items/BattleArena.h"

#include <memory>

namespace engine {
class Registry;
}
class BattleCanvas;
class BattleOutcomeHandler;
class Creature;
class EnemyAI;

class BattleManager : public engine::Component, public BattleArena {
  public:
    static void Register(engine::Registry& r);

    std::shared_ptr<BattleState> currentState; // empty until StartBattle
    engine::Ref<BattleCanvas> battleCanvas;
    engine::Ref<BattleOutcomeHandler> roomPostBattleController;
    int turnCount = 0;  // player turns begun; the first is turn 1
    int movesCount = 0; // cards played this player turn
    engine::Ref<Creature> player;
    engine::Ref<Creature> enemy;
    engine::Ref<EnemyAI> enemyAI;

    // Enters the set-up state, once the creatures, the enemy's AI and the display are in
    // place; a missing one is logged and no battle starts. A battle starts once.
    void StartBattle();
    // The new state is current before its Start runs.
    void SetState(std::shared_ptr<BattleState> _nextState);
    // The current state plays the card (ignored before the battle and after its end).
    void OnSkillUse(const std::shared_ptr<BaseSkill>& _skillToUse);
    // Bound to End Turn.
    void OnEndTurnButton();
    // Enters the lost or won state when a side is at 0 HP or below; the loss is tested first
    // and an end state is entered once.
    void CheckBattleState();
    bool IsOver() const;

    void PlayHit(const CardHit& hit, Creature& origin, Creature& target, Turn turn) override;
    void PlayClaw(const CardHit& hit, Creature& origin, Creature& target, Turn turn) override;
    void AddBlock(int amount, const engine::AssetRef<engine::AudioClip>& sfx, Creature& origin,
                  Turn turn) override;

  private:
    // What StartBattle needs that is not in place, or empty.
    std::string Missing() const;
};
