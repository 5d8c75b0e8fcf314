#pragma once
// The player's turn: draw 4 and show them; cards are played by tapping; End Turn passes on.
#include "battle/BattleState.h"

class BSPlayerTurn : public BattleState {
  public:
    using BattleState::BattleState;
    void Start() override;
    void EndTurn() override;
    void UseSkill(const std::shared_ptr<BaseSkill>& _skillToUse) override;
};
