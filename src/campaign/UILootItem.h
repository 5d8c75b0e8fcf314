#pragma once
// One loot tile: the item's icon and one star per upgrade level.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class RawImage;
class Registry;
} // namespace engine

class Item;

class UILootItem : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::RawImage> itemIcon;
    engine::Ref<engine::Image> backgroundImage;
    std::vector<engine::Ref<engine::GameObject>> stars; // in display order
    engine::Color takenColor{0.5f, 0.5f, 0.5f, 1};

    const std::shared_ptr<::Item>& Item() const { return _item; }
    void SetItem(std::shared_ptr<::Item> item) { _item = std::move(item); }
    int StarCount() const { return _starCount; }
    // Stores the count and shows that many stars (all there are, for a higher count).
    void SetStarCount(int count);
    void SetStarts(int count);
    void ResetStars();
    // Recolours the background as taken.
    void Taken();

  private:
    std::shared_ptr<::Item> _item;
    int _starCount = 0;
};
