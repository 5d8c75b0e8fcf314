#pragma once
// The battle-lost dialog: the loot bag is lost and the save written; then home, or the
// prologue again while it is not finished.
#include "campaign/Campaign.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
class Registry;
}

class UIBattleLost : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> subSummary;
    engine::Ref<engine::GameObject> levelOutroCurtain;
    engine::AssetRef<Campaign> prologue;

    void Show();
    void OnProceedButton();
};
