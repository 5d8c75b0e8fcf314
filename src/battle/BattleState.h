#pragma once
// One state of a battle. A new state object is made for every transition; whatever a state
// does not override (a card, End Turn) is ignored.
#include "engine/Ref.h"

#include <memory>

class BaseSkill;
class BattleManager;

class BattleState {
  public:
    explicit BattleState(BattleManager& battleManager) : _battleManager(&battleManager) {}
    virtual ~BattleState() = default;

    virtual void Start() {}
    virtual void EndTurn() {}
    virtual void UseSkill(const std::shared_ptr<BaseSkill>& _skillToUse) { (void)_skillToUse; }

  protected:
    engine::Ref<BattleManager> _battleManager;
};
