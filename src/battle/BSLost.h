#pragma once
// The battle is lost: final, it ignores cards and End Turn.
#include "battle/BattleState.h"

class BSLost : public BattleState {
  public:
    using BattleState::BattleState;
    void Start() override;
};
