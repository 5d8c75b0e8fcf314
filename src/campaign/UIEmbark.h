#pragma once
// The embark dialog of a campaign: the region's contamination and the bosses beaten, and the
// way in behind a curtain, refused while the player has no saved creature.
#include "campaign/Campaign.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Registry;
}

class UIEmbark : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::AssetRef<Campaign> _campaign; // the scene may author it: see Show()
    engine::Ref<engine::GameObject> outroCurtain;
    engine::Ref<engine::Text> bossesSlainText;
    engine::Ref<engine::Text> contaminationLevelText;
    engine::Ref<engine::Button> proceedButton;

    void Show(const engine::AssetRef<Campaign>& campaign);
    // Shows the dialog for the campaign authored on it (one dialog per campaign in a scene,
    // since a button passes no data asset).
    void Show();
    void OnProceedButton();
    void OnClose();

  private:
    engine::Routine CO_Curtain();
};
