#pragma once
// The bonfire dialog: heal, secure the loot bag, or go home with it; in the prologue only the
// way into the realm, which gives up the prologue's creature and ends the prologue.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include <string>

namespace engine {
class Registry;
}

class BattleManager;

class UIBonfire : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleManager> _battleManager;
    engine::Ref<engine::GameObject> healButton;
    engine::Ref<engine::GameObject> secureButton;
    engine::Ref<engine::GameObject> returnButton;
    engine::Ref<engine::GameObject> proceedButton;       // a next-room button; authored hidden
    engine::Ref<engine::GameObject> goHomeButton;        // authored hidden
    engine::Ref<engine::GameObject> enterTheRealmButton; // authored hidden
    engine::Ref<engine::Text> summaryText;               // authored hidden
    engine::Ref<engine::Text> subSummaryText;            // authored hidden
    engine::Ref<engine::Text> headerText;
    // The heal as it happens, "Healed 125 HP: now 425/425"; authored hidden. The fighter's
    // own bar takes the new HP with the next room.
    engine::Ref<engine::Text> healResultText;
    engine::Ref<engine::GameObject> curtainIn;
    int bonfireHealAmount = 0;
    int saveHealAmount = 0;

    static std::string HealLine(int before, int after, int maxHp);

    void Show(const engine::Ref<BattleManager>& battleManager, bool isPrologue);
    void CloseButtons();
    // Campaign HP raised by `healAmount`, kept within 0 and the saved maximum HP.
    void Heal(int healAmount);
    void ChoseHeal();
    void ChoseSecure();
    void ChoseReturnHome();
    void OnReturnHomeButton();
    void OnEnterTheRealmButton();

  private:
    // Heal, then the line that says by how much and to what.
    void HealAndShow(int healAmount);
    engine::Routine CO_CurtainRealm();
};
