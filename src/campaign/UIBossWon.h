#pragma once
// The boss-won dialog: on a first win the choice of upgrading the default Attack or Block
// cards; then home with the loot.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace engine {
class Registry;
}

struct PlayerAttributes;

class UIBossWon : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    // What the summary says of the chosen upgrade; check-content holds the number in it to the
    // upgrade scaling of the player's default deck.
    static constexpr const char* kAttacksUpgraded =
        "Your default Attack Cards are upgraded by 3 point";
    static constexpr const char* kBlocksUpgraded =
        "Your default Block Cards are upgraded by 3 point";

    engine::Ref<engine::Text> summaryText;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::GameObject> proceedButton;       // authored visible
    engine::Ref<engine::GameObject> chooseAttacksButton; // authored hidden
    engine::Ref<engine::GameObject> chooseBlocksButton;  // authored hidden
    engine::Ref<engine::GameObject> returnHomeButton;    // authored hidden
    engine::Ref<engine::GameObject> proceedStage2Button; // authored hidden
    std::string _bossId;
    bool _bossSlainBefore = false;

    void Show(const std::string& bossId);
    void OnProceedButton();
    void OnChoseAttacks();
    void OnChoseBlocks();
    void OnProceedStage2Button();
    void OnReturnHomeButton();

  private:
    // Records the boss as slain with one more upgrade in `upgrades`, and says so.
    void Choose(std::int32_t PlayerAttributes::*upgrades, const std::string& text);
};
