#include "campaign/UILootItem.h"

#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void UILootItem::SetStarCount(int count) {
    _starCount = count;
    SetStarts(count);
}

void UILootItem::SetStarts(int count) {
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

void UILootItem::Register(engine::Registry& r) {
    r.Component<UILootItem>("UILootItem")
        .Field("itemIcon", &UILootItem::itemIcon)
        .Field("backgroundImage", &UILootItem::backgroundImage)
        .Field("stars", &UILootItem::stars)
        .Field("takenColor", &UILootItem::takenColor);
}
