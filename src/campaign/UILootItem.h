#pragma once
// One loot tile: the item's name and icon and one star per upgrade level; a tap on it shows
// the item's stats on its loot window.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RawImage;
class Registry;
class Text;
} // namespace engine

class Item;
class UILootWindow;

class UILootItem : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::RawImage> itemIcon;
    engine::Ref<engine::Image> backgroundImage;
    std::vector<engine::Ref<engine::GameObject>> stars; // in display order
    engine::Color takenColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Text> nameText;
    engine::Ref<UILootWindow> lootWindow; // set by the window that made the tile

    const std::shared_ptr<::Item>& Item() const { return _item; }
    void SetItem(std::shared_ptr<::Item> item) { _item = std::move(item); }
    int StarCount() const { return _starCount; }
    // Stores the count and shows that many stars (all there are, for a higher count).
    void SetStarCount(int count);
    void SetStarts(int count);
    void ResetStars();
    // Recolours the background as taken.
    void Taken();
    // Bound to the tile's button: the item's stats on the window.
    void ShowDetails();
    // "Sturdy Leg, level 1: 480 health; cards Strike 96, Harden 48".
    static std::string StatsLine(const ::Item& item);

  private:
    std::shared_ptr<::Item> _item;
    int _starCount = 0;
};
