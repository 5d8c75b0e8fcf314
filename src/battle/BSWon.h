#pragma once
// The battle is won: final, it ignores cards and End Turn.
#include "battle/BattleState.h"

class BSWon : public BattleState {
  public:
    using BattleState::BattleState;
    void Start() override;
};
