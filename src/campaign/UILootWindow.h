#pragma once
// The loot window: two independent picks from a loot table, shown as tiles, taken together
// into the run's loot bag; then the way on (the proceed button, or for a boss the boss-won
// dialog).
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

class Item;
class LootTable;
class UIBossWon;
class UILootItem;

class UILootWindow : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> contents; // holds the tiles
    engine::TemplateRef uiLootItemTemplate;   // root carries a UILootItem
    std::vector<std::shared_ptr<Item>> _selectedItems;
    engine::Ref<engine::Button> takeAllButton;
    engine::Ref<engine::Button> proceedButton; // hidden until the picks are taken
    engine::Ref<::UIBossWon> UIBossWon;
    std::vector<engine::Ref<UILootItem>> _uiLootItems; // every tile made in this room
    engine::AssetRef<engine::AudioClip> windowOpenSFX;
    engine::AssetRef<engine::AudioClip> takeAllSFX;
    bool _isBossLoot = false;
    std::string _bossId;
    // The stats of the tile last tapped; authored with the hint to tap one. May be unset.
    engine::Ref<engine::Text> detailsText;

    static constexpr int kPicks = 2;

    // Opens the window on `lootTable`, unless it is open already. An empty table opens it
    // without tiles (logged); taking all then adds nothing and still leads on.
    void InitAndShow(LootTable& lootTable, bool isBossLoot, const std::string& bossId);
    void SelectItems(const LootTable& lootTable, int quantity);
    void Fill();
    void TakeAll();
    void OnProceed();
    void ShowDetails(const std::string& line);

  private:
    // Lines the tiles up side by side, centred in `contents`.
    void ArrangeTiles();
};
