#pragma once
// What follows a battle: told once when it is won or lost. The campaign's post-battle
// controller implements it.
#include "engine/Component.h"

class BattleOutcomeHandler : public engine::Component {
  public:
    virtual void OnBattleWon() = 0;
    virtual void OnBattleLost() = 0;
};
