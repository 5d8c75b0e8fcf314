#pragma once
// The plain end of a battle for a scene without the campaign's post-battle flow: a won
// battle stops the hits and lowers the hand, and a panel says "won" or "lost" with a button
// back home.
#include "battle/BattleOutcomeHandler.h"

namespace engine {
class Registry;
class Text;
} // namespace engine
class BattleCanvas;
class IntentionSign;

class BattleEndScreen : public BattleOutcomeHandler {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleCanvas> battleCanvas;
    engine::Ref<IntentionSign> intentionSign;
    engine::Ref<engine::GameObject> panel; // hidden until the battle ends
    engine::Ref<engine::Text> messageText;
    int homeSceneIndex = 1;

    void OnBattleWon() override;
    void OnBattleLost() override;
    // Bound to the panel's button.
    void OnHomeButton();

    int Outcomes() const { return _outcomes; }

  private:
    void Show(const char* message);
    int _outcomes = 0; // how many ends were reported: one per battle
};
