/*
 * Shows a randomly drawn player message in two steps, then fills and opens the loot window. Show
 * keeps the drawn message in chosenMessage so that OnProceedButton quotes the same one whose owner
 * was named. OnExamineButton turns the campaign's chest blueprints into items at the room's
 * rarity, adds them to the loot holder and passes that holder to the window, which picks from it.
 */
#include "campaign/UIChest.h"

#include "campaign/CampaignManager.h"
#include "campaign/ChestRoom.h"
#include "campaign/LootTable.h"
#include "campaign/RegionChestLoottable.h"
#include "campaign/UILootWindow.h"
#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/Item.h"

void UIChest::Show() {
    const auto* messages = lootboxPlayerMessages.get();
    if (messages && !messages->messageList.empty()) {
        // The result is used as an index, so it relies on Range leaving out its upper bound: three
        // messages give 0, 1 or 2.
        const int i = engine().random().Range(0, static_cast<int>(messages->messageList.size()));
        chosenMessage = messages->messageList[static_cast<std::size_t>(i)];
    } else {
        engine().log().Log("UIChest: no chest messages to draw from; the chest shows none");
        chosenMessage = {};
    }
    widgets::SetText(partOneText, "Hey look, it's a soul piece. \n It used to belong \n" +
                                      chosenMessage.MessageOwner());
    gameObject().SetActive(true);
}

void UIChest::OnProceedButton() {
    widgets::Hide(nameHighlighter);
    widgets::SetText(partOneText, "It says: '" + chosenMessage.Message() + "'");
    widgets::Hide(proceedButton);
    widgets::Show(examineButton);
}

void UIChest::OnExamineButton() {
    LootTable* table = lootTable.get();
    UILootWindow* window = uiLootWindow.get();
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    // All three are checked before anything is changed, so on failure the dialog stays open and
    // the loot holder is untouched.
    if (!table || !window || !run) {
        engine().log().Log(std::string("UIChest: no ") +
                           (!table    ? "loot table"
                            : !window ? "loot window"
                                      : "run state") +
                           "; the chest cannot be opened");
        return;
    }
    // The cast gives null both for no current room and for a room of another kind; either way
    // level 1 is used below.
    auto room = std::dynamic_pointer_cast<const ChestRoom>(run->GetCurrentRoom());
    const auto* chestLoot =
        run->activeCampaign ? run->activeCampaign->RegionChestLoottable().get() : nullptr;
    if (!room)
        engine().log().Log("UIChest: the current room is not a chest room; its items come at "
                           "level 1");
    if (!chestLoot)
        engine().log().Log("UIChest: the campaign has no chest loot table");
    const int rarity = room ? room->roomLootRarity : 1;
    if (chestLoot)
        for (const auto& blueprint : chestLoot->items) {
            if (!blueprint)
                continue;
            // Each blueprint gets an item of its own, so the level set here belongs to that item
            // alone: rarity 3 gives upgrade count 3.
            auto item = std::make_shared<Item>(blueprint);
            item->SetUpgradeCount(rarity);
            table->creatureLoot.push_back(std::move(item));
        }
    // Passed as ordinary loot, so taking it reveals the window's proceed button instead of the
    // boss dialog.
    window->InitAndShow(*table, false, "");
    gameObject().SetActive(false);
}

void UIChest::Register(engine::Registry& r) {
    using U = UIChest;
    r.Component<U>("UIChest")
        .Field("partOneText", &U::partOneText)
        .Field("partTwoText", &U::partTwoText)
        .Field("proceedButton", &U::proceedButton)
        .Field("examineButton", &U::examineButton)
        .Field("nameHighlighter", &U::nameHighlighter)
        .Field("uiLootWindow", &U::uiLootWindow)
        .Field("lootTable", &U::lootTable)
        .Field("lootboxPlayerMessages", &U::lootboxPlayerMessages)
        .Method("Show", &U::Show)
        .Method("OnProceedButton", &U::OnProceedButton)
        .Method("OnExamineButton", &U::OnExamineButton);
}
