#pragma once
// Guides a first battle through three hints, one after the other: a pointer at the cards, a
// pointer at End Turn, and a panel telling that two cards may be played a turn. Runs while
// the live save record says the battle tutorial is not completed, and marks it completed.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class BattleTutorial : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> selectACardPointer;
    engine::Ref<engine::GameObject> endTurnPointer;
    engine::Ref<engine::GameObject> twoCardsPerTurn;
    bool isTutorialActive = false;

    // Fills the hub's BattleTutorial slot.
    void OnCreate() override;
    // Starts stage one unless the save record has the tutorial completed.
    void OnStart() override;

    // A card was tapped: the first time, on to the End Turn pointer.
    void StageOneCompleted();
    // End Turn was tapped: the first time, on to the two-cards panel.
    void StageTwoCompleted();
    // The second card of a turn, once End Turn has been tapped: done, and saved as done.
    void StageThreeCompleted();
    void CloseAll();

    bool OneCompleted() const { return _oneCompleted; }
    bool TwoCompleted() const { return _twoCompleted; }
    bool ThreeCompleted() const { return _threeCompleted; }

  private:
    engine::Routine StageOne();
    engine::Routine StageTwo();
    engine::Routine StageThree();

    bool _oneCompleted = false;
    bool _twoCompleted = false;
    bool _threeCompleted = false;
    unsigned _closed = 0; // a hint waiting to show stays hidden once the hints were closed
    const engine::Wait _stageOneWait{1.0f};
    const engine::Wait _stageThreeWait{2.0f};
};
