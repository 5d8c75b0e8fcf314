#pragma once
// The chest dialog: whose soul piece it was, its message, then the chest's loot.
#include "campaign/LootboxPlayerMessages.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
class Registry;
}

class LootTable;
class UILootWindow;

class UIChest : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> partOneText;
    engine::Ref<engine::Text> partTwoText;
    engine::Ref<engine::GameObject> proceedButton; // authored visible
    engine::Ref<engine::GameObject> examineButton; // authored hidden
    engine::Ref<engine::GameObject> nameHighlighter;
    engine::Ref<UILootWindow> uiLootWindow;
    engine::Ref<LootTable> lootTable; // the chest's loot holder
    engine::AssetRef<LootboxPlayerMessages> lootboxPlayerMessages;
    PlayerMessage chosenMessage;

    void Show();
    void OnProceedButton();
    void OnExamineButton();
};
