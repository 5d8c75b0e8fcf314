/*
 * Shows an inventory as a grid of reusable entries, one for each stacking key. A filter run hides
 * the shown entries and queues them again, collects the matching items, then lays these out with
 * entries from the front of the queue, copying the template when the queue is empty. The pool
 * keeps the entries, the queue holds the free ones, and an entry's active flag tells the two
 * states apart. Hiding and queueing therefore have to go together, or an entry would be queued
 * twice or lost.
 */
#include "builder/UIInventory.h"

#include "builder/PartTemplates.h"
#include "builder/UI_Item.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "items/InventorySerializer.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"

void UIInventory::OnStart() {
    for (const auto& entry : uiItemPool)
        if (entry) {
            // Hidden before it is queued: the Filter call below collects active entries, so one
            // left active would enter the queue a second time.
            entry->gameObject().SetActive(false); // free entries wait hidden
            _uiItemQue.push_back(entry);
        }
    if (InventorySerializer* inventories =
            GameManager::Service(&GameManager::InventorySerializer)) {
        _playerInventory = inventories->GetInventorySnapshot();
    } else {
        // An empty inventory stands in for the absent service, so the panel still opens and can be
        // given a snapshot later.
        engine().log().Log("UIInventory: no InventorySerializer service; the panel starts empty");
        _playerInventory = std::make_shared<PlayerInventory>();
    }
    Filter(0);
}

void UIInventory::RefreshSource(std::shared_ptr<PlayerInventory> snapshot) {
    // A null snapshot becomes an empty inventory, which clears the panel instead of leaving the
    // old items on it. The filter goes back to 0 as well.
    _playerInventory = snapshot ? std::move(snapshot) : std::make_shared<PlayerInventory>();
    Filter(0);
}

void UIInventory::Filter(int number) {
    filteredList.clear();
    // Has to come before VisualizeList, which takes entries from the queue but does not hide those
    // of the previous list.
    CollectAllQue();
    switch (number) {
    case 0:
        if (_playerInventory)
            filteredList = _playerInventory->Items();
        break;
    case 1:
        FilterByPartType(BodyPartType::Body);
        break;
    case 2:
        FilterByPartType(BodyPartType::Head);
        break;
    case 3:
        FilterByPartType(BodyPartType::Limb);
        break;
    case 4:
        FilterByPartType(BodyPartType::Tail);
        break;
    // The list was cleared above, so an unknown number ends with an empty panel.
    default:
        break;
    }
    VisualizeList(filteredList);
}

// Appends to filteredList without clearing it or redrawing; Filter does both around this call.
void UIInventory::FilterByPartType(BodyPartType type) {
    if (!_playerInventory)
        return;
    // Items of one kind share a template: read each template once per filter.
    std::map<const engine::Template*, std::optional<BodyPartType>> types;
    for (const auto& item : _playerInventory->Items()) {
        if (!item)
            continue;
        const engine::Template* key = item->ItemTemplate().get();
        auto it = types.find(key);
        // The result is stored even when it holds no type, so such a template is not read again.
        // An empty result equals no type, and its items are left out.
        if (it == types.end())
            it = types.emplace(key, PartTemplates::TypeOf(engine(), item->ItemTemplate())).first;
        if (it->second == type)
            filteredList.push_back(item);
    }
}

// An item of template Claw with two upgrades gives "Claw2" and one with three gives "Claw3", so
// they stand in separate stacks. An item without a template is keyed by its count alone.
std::string UIInventory::StackingKey(const Item& item) {
    const std::string name = item.ItemTemplate() ? item.ItemTemplate()->name() : "";
    return name + std::to_string(item.UpgradeCount());
}

UI_Item* UIInventory::EntryFor(const std::string& key) const {
    auto it = _stackingDictionary.find(key);
    return it == _stackingDictionary.end() ? nullptr : it->second.get();
}

void UIInventory::VisualizeList(const std::vector<std::shared_ptr<Item>>& list) {
    // The keys belong to the previous list; kept, they would add new items to the counts of old
    // entries.
    _stackingDictionary.clear();
    int shown = 0;
    for (const auto& item : list) {
        if (!item)
            continue;
        if (_uiItemQue.empty())
            ExpandQue();
        const std::string key = StackingKey(*item);
        // A repeated kind only raises the count. The entry keeps the first item, which is the one
        // it selects, and the repeat takes up no grid cell.
        if (UI_Item* stack = EntryFor(key)) {
            stack->SetStackCount(stack->StackCount() + 1);
            continue;
        }
        // Entries destroyed from outside the panel are passed over.
        while (!_uiItemQue.empty() && !_uiItemQue.front())
            _uiItemQue.pop_front();
        if (_uiItemQue.empty())
            return; // no entry could be made: the log says why
        UI_Item* entry = _uiItemQue.front().get();
        _uiItemQue.pop_front();
        entry->SetItem(item);
        if (entry->itemIcon)
            entry->itemIcon->texture = item->ItemImage();
        entry->SetStarCount(item->UpgradeCount());
        entry->SetStackCount(1);
        // With 5 columns and cells of 180, the entry with shown = 7 lands in column 2 of row 1, at
        // (360, -180). A column count of zero or less is treated as 1, which avoids a division by
        // zero.
        if (auto* rect = entry->gameObject().GetComponent<engine::UiRect>()) {
            const int across = columns > 0 ? columns : 1;
            rect->SetAnchoredPosition(
                engine::Vec2((shown % across) * cellSize.x, -(shown / across) * cellSize.y));
        }
        // Counts entries and not items, so stacked repeats leave no gaps in the grid.
        ++shown;
        entry->gameObject().SetActive(true);
        _stackingDictionary[key] = entry;
    }
}

void UIInventory::ExpandQue() {
    // Reports only the first failure of this panel, as a long list could otherwise log the same
    // reason for item after item.
    auto refuse = [this](const std::string& why) {
        if (!_reportedBadTemplate)
            engine().log().Log("UIInventory: " + why + "; entries beyond the pool are not shown");
        _reportedBadTemplate = true;
    };
    if (!UIItemTemplate)
        return refuse("no UIItemTemplate is set");
    engine::GameObject* copy = UIItemTemplate->Instantiate(engine());
    UI_Item* entry = copy->GetComponent<UI_Item>();
    if (!entry) {
        // The copy already exists in the engine, so it is destroyed here rather than left behind
        // without use.
        engine().Destroy(copy);
        return refuse("UIItemTemplate '" + UIItemTemplate->name() + "' has no UI_Item");
    }
    if (contentHolder)
        copy->transform().SetParent(contentHolder.get(), false);
    // Inactive means free: the new entry joins the queue below, and CollectAllQue must not add it
    // again.
    copy->SetActive(false);
    uiItemPool.emplace_back(entry);
    _uiItemQue.emplace_back(entry);
}

void UIInventory::CollectAllQue() {
    // Inactive entries are skipped because they are in the queue already; destroyed ones are
    // skipped too.
    for (const auto& entry : uiItemPool)
        if (entry && entry->gameObject().activeSelf()) {
            entry->gameObject().SetActive(false);
            _uiItemQue.push_back(entry);
        }
}

void UIInventory::Register(engine::Registry& r) {
    using U = UIInventory;
    r.Component<U>("UIInventory")
        .Field("contentHolder", &U::contentHolder)
        .Field("UIItemTemplate", &U::UIItemTemplate)
        .Field("uiItemPool", &U::uiItemPool)
        .Field("cellSize", &U::cellSize)
        .Field("columns", &U::columns)
        .Method("Filter", &U::Filter);
}
