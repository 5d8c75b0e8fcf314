/*
 * Reports the end of a battle on a panel and goes to the home scene from its button. A win first
 * lowers the hand and disables the intention sign, while a loss leaves both as they are. Either
 * way Show counts and logs the outcome, then fills and opens the panel, skipping whichever of the
 * two is not set.
 */
#include "battle/BattleEndScreen.h"

#include "battle/BattleCanvas.h"
#include "battle/IntentionSign.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/ui/Text.h"

void BattleEndScreen::OnBattleWon() {
    if (battleCanvas)
        battleCanvas->LowerDeck();
    if (intentionSign)
        intentionSign->DisableAll();
    Show("won");
}

void BattleEndScreen::OnBattleLost() {
    Show("lost");
}

void BattleEndScreen::Show(const char* message) {
    ++_outcomes;
    engine().log().Log(std::string("Battle ") + message);
    if (messageText)
        messageText->text = message;
    if (panel)
        panel->SetActive(true);
}

void BattleEndScreen::OnHomeButton() {
    // Stopped before the load, so that no tween goes on working on objects of the scene being
    // left.
    engine().tweens().KillAll();
    engine().LoadScene(homeSceneIndex);
}

void BattleEndScreen::Register(engine::Registry& r) {
    r.Component<BattleEndScreen>("BattleEndScreen")
        .Base<BattleOutcomeHandler>()
        .Field("battleCanvas", &BattleEndScreen::battleCanvas)
        .Field("intentionSign", &BattleEndScreen::intentionSign)
        .Field("panel", &BattleEndScreen::panel)
        .Field("messageText", &BattleEndScreen::messageText)
        .Field("homeSceneIndex", &BattleEndScreen::homeSceneIndex)
        .Method("OnHomeButton", &BattleEndScreen::OnHomeButton);
}
