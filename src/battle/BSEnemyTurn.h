#pragma once
// The enemy's turn: its prepared move 2 s in, the end of the turn 1.5 s later.
#include "battle/BattleState.h"

class BSEnemyTurn : public BattleState {
  public:
    using BattleState::BattleState;
    void Start() override;
    void EndTurn() override;
    void UseSkill(const std::shared_ptr<BaseSkill>& _skillToUse) override;
};
