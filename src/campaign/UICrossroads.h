#pragma once
// The crossroads dialog: left, right or forward, then the way on into that pathway.
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Registry;
}

class CampaignManager;
struct Crossroads;
struct Pathway;

class UICrossroads : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<CampaignManager> _campaignManager;
    engine::Ref<engine::GameObject> takeLeftButton;
    engine::Ref<engine::GameObject> takeRightButton;
    engine::Ref<engine::GameObject> takeForwardButton;
    engine::Ref<engine::GameObject> proceedButton; // a next-room button; authored hidden
    engine::Ref<engine::Text> summaryText;         // authored hidden
    engine::Ref<engine::Text> subSummaryText;

    void Show();
    void ChoseLeft();
    void ChoseRight();
    void ChoseForward();
    void CloseButtons();
    void Dialogue(const std::string& text);

  private:
    // Takes the chosen pathway of the current room; false (logged) when the room is not a
    // crossroads with that pathway.
    bool Take(engine::AssetRef<Pathway> Crossroads::*side, const char* name);
};
