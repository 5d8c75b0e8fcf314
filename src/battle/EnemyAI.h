#pragma once
// The enemy's move chooser: draws a hand of 4 and picks one card at random as the next move,
// shown at once on the intention sign; in the enemy's turn it plays that move after 2 s and
// ends the turn 1.5 s later.
#include "engine/Component.h"

#include <memory>

namespace engine {
class Registry;
}
class BaseSkill;
class BattleManager;
class BattleState;
class IntentionSign;

class EnemyAI : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    std::shared_ptr<BaseSkill> intention; // the prepared move; empty with an empty hand
    engine::Ref<IntentionSign> intentionSign;

    void Init(BattleManager& _manager);
    // Draws 4 and picks the next move; an empty hand leaves no move and hides the sign.
    void DecideNextMove();
    // Starts CO_PlayNext.
    void PlayNext();
    // Waits 2 s, plays the move (if any), waits 1.5 s, ends the turn.
    engine::Routine CO_PlayNext();
    void VisualizeIntention();

  private:
    engine::Ref<BattleManager> _battleManager;
    std::weak_ptr<BattleState> _turn; // the enemy turn the routine ends, and no other state
    const engine::Wait _moveWait{2.0f};
    const engine::Wait _endWait{1.5f};
};
