/*
 * Keeps the item, star count and stack count of one inventory entry and mirrors the counts into
 * its widgets. The inventory panel fills these in each time it reuses the entry, and a touch
 * passes the stored item to the scene's builder.
 */
#include "builder/UI_Item.h"

#include "builder/Builder.h"
#include "core/Hub.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>

void UI_Item::SetStarCount(int count) {
    _starCount = count;
    SetStarts(count);
}

void UI_Item::SetStackCount(int count) {
    _stackCount = count;
    if (stackCountTxt)
        stackCountTxt->text = std::to_string(count);
}

void UI_Item::SelectItem() {
    Builder* builder = Hub::Slot(&Hub::Builder);
    // The entry can exist in a scene without a builder; the touch is then only logged.
    if (!builder) {
        engine().log().Log("UI_Item: no builder in this scene to select an item for");
        return;
    }
    builder->SelectItem(_item);
}

void UI_Item::ResetStars() {
    for (const auto& star : stars)
        if (star)
            star->SetActive(false);
}

void UI_Item::SetStarts(int count) {
    // Entries are reused, so stars lit for the previous item have to go out first.
    ResetStars();
    // With three stars, a count of 5 lights three and a negative count lights none, while
    // StarCount still returns the number given.
    const int shown = std::clamp(count, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < shown; ++i)
        if (stars[i])
            stars[i]->SetActive(true);
}

void UI_Item::Register(engine::Registry& r) {
    r.Component<UI_Item>("UI_Item")
        .Field("itemIcon", &UI_Item::itemIcon)
        .Field("stackCountTxt", &UI_Item::stackCountTxt)
        .Field("stars", &UI_Item::stars)
        .Method("SelectItem", &UI_Item::SelectItem);
}
