#pragma once
// Set-up: both decks, the enemy's HP and first move, the bars; then the first player turn.
#include "battle/BattleState.h"

class BSBegin : public BattleState {
  public:
    using BattleState::BattleState;
    void Start() override;
};
