#pragma once
// One entry of the inventory panel: the picture of a kind of item, its stars (one per
// upgrade) and how many of it the inventory holds. Touching it selects its item.
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RawImage;
class Registry;
class Text;
} // namespace engine

class Item;

class UI_Item : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::RawImage> itemIcon;
    engine::Ref<engine::Text> stackCountTxt;
    std::vector<engine::Ref<engine::GameObject>> stars; // in order, one shown per upgrade

    // The first item of the stack.
    const std::shared_ptr<::Item>& Item() const { return _item; }
    void SetItem(std::shared_ptr<::Item> item) { _item = std::move(item); }
    int StarCount() const { return _starCount; }
    // Also shows that many stars.
    void SetStarCount(int count);
    int StackCount() const { return _stackCount; }
    // Also writes the number into the label.
    void SetStackCount(int count);

    // Asks the builder to select this entry's item.
    void SelectItem();
    // Shows the first `count` stars, as many as the entry has.
    void SetStarts(int count);
    void ResetStars();

  private:
    std::shared_ptr<::Item> _item;
    int _starCount = 0;
    int _stackCount = 0;
};
