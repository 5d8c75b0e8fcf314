#pragma once
// The inventory panel: the items of an inventory as pooled entries, one per kind (same
// template, same upgrade count) with a count, optionally narrowed to one type of body part.
#include "creature/BodyPartType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Registry;
} // namespace engine

class Item;
class PlayerInventory;
class UI_Item;

class UIInventory : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> contentHolder; // parent of the entries
    engine::TemplateRef UIItemTemplate;            // copied when no entry is free
    std::vector<engine::Ref<UI_Item>> uiItemPool;  // every entry ever made
    std::vector<std::shared_ptr<Item>> filteredList;
    // Where the entries stand: the k-th shown one at column k % columns, row k / columns,
    // each cellSize apart, rows going down.
    engine::Vec2 cellSize{180, 180};
    int columns = 5;

    // Fills the queue from the pool, takes an inventory snapshot of its own, shows all.
    void OnStart() override;

    // Shows this inventory from now on, all of it.
    void RefreshSource(std::shared_ptr<PlayerInventory> snapshot);
    // 0 all, 1 Bodies, 2 Heads, 3 Limbs, 4 Tails; any other number shows none.
    void Filter(int number);
    void FilterByPartType(BodyPartType type);
    void VisualizeList(const std::vector<std::shared_ptr<Item>>& list);
    void ExpandQue();
    void CollectAllQue();

    const PlayerInventory* ShownInventory() const { return _playerInventory.get(); }
    // The entry that shows a stacking key, or null.
    UI_Item* EntryFor(const std::string& key) const;
    // Template name followed by the upgrade count.
    static std::string StackingKey(const Item& item);

  private:
    std::deque<engine::Ref<UI_Item>> _uiItemQue;
    std::map<std::string, engine::Ref<UI_Item>> _stackingDictionary;
    std::shared_ptr<PlayerInventory> _playerInventory;
    bool _reportedBadTemplate = false;
};
