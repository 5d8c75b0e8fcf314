/*
 * Holds one item for the loot window and presents it as stars, a taken colour and a line of stats.
 * The window sets the item and the back reference, and ShowDetails needs both to send the stats
 * line to the window's text.
 */
#include "campaign/UILootItem.h"

#include "builder/UIItemStats.h"
#include "campaign/UILootWindow.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"
#include "items/Item.h"

void UILootItem::SetStarCount(int count) {
    _starCount = count;
    SetStarts(count);
}

void UILootItem::SetStarts(int count) {
    // Clears first, so going from 4 stars to 2 leaves 2 lit. A count above the list's size lights
    // the whole list, and a zero or negative one lights none.
    ResetStars();
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i)
        if (engine::GameObject* star = stars[static_cast<std::size_t>(i)].get())
            star->SetActive(true);
}

void UILootItem::ResetStars() {
    for (const auto& ref : stars)
        if (engine::GameObject* star = ref.get())
            star->SetActive(false);
}

void UILootItem::Taken() {
    if (engine::Image* background = backgroundImage.get())
        background->color = takenColor;
}

void UILootItem::ShowDetails() {
    if (UILootWindow* window = lootWindow.get(); window && _item)
        window->ShowDetails(StatsLine(*_item));
}

std::string UILootItem::StatsLine(const ::Item& item) {
    // The cast drops any fraction of the health.
    std::string line = item.ItemName() + ", level " + std::to_string(item.UpgradeCount()) + ": " +
                       std::to_string(static_cast<long long>(item.WorkingStats().Health())) +
                       " health";
    std::string cards;
    for (const auto& skill : item.Skills()) {
        if (!skill)
            continue;
        // The first card brings the heading and later ones a comma, so if no skill was added the
        // line ends in "no cards". An amount of 0 leaves just the card's name.
        cards += (cards.empty() ? "; cards " : ", ") + skill->skillName;
        if (const int amount = UIItemStats::CardAmount(*skill, item.UpgradeCount()))
            cards += " " + std::to_string(amount);
    }
    return line + (cards.empty() ? "; no cards" : cards);
}

void UILootItem::Register(engine::Registry& r) {
    r.Component<UILootItem>("UILootItem")
        .Field("nameText", &UILootItem::nameText)
        .Method("ShowDetails", &UILootItem::ShowDetails)
        .Field("itemIcon", &UILootItem::itemIcon)
        .Field("backgroundImage", &UILootItem::backgroundImage)
        .Field("stars", &UILootItem::stars)
        .Field("takenColor", &UILootItem::takenColor);
}
