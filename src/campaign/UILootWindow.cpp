/*
 * Draws random picks from a loot table, lays them out as a row of tiles and hands them to the
 * run's loot bag. InitAndShow runs the steps in order: SelectItems fills _selectedItems, Fill
 * makes a tile for each pick, ArrangeTiles spaces them, and the window is shown. TakeAll then adds
 * the picks to the bag and either opens the boss dialog or reveals the proceed button, depending
 * on the flag stored at the start.
 */
#include "campaign/UILootWindow.h"

#include "campaign/CampaignManager.h"
#include "campaign/LootTable.h"
#include "campaign/UIBossWon.h"
#include "campaign/UILootItem.h"
#include "campaign/Widgets.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "items/Item.h"

namespace {

// Without an audio service the sound is skipped silently, so the window works all the same.
void PlaySfx(const engine::AssetRef<engine::AudioClip>& clip) {
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlaySfx(clip);
}

} // namespace

void UILootWindow::InitAndShow(LootTable& lootTable, bool isBossLoot, const std::string& bossId) {
    // A call while the window is open is ignored, so the picks on display are not drawn again.
    if (gameObject().activeSelf())
        return;
    PlaySfx(windowOpenSFX);
    _isBossLoot = isBossLoot;
    _bossId = bossId;
    SelectItems(lootTable, kPicks);
    Fill();
    gameObject().SetActive(true);
}

void UILootWindow::SelectItems(const LootTable& lootTable, int quantity) {
    _selectedItems = {};
    const auto& loot = lootTable.creatureLoot;
    if (loot.empty()) {
        engine().log().Log("UILootWindow: the loot table on '" + lootTable.gameObject().name +
                           "' is empty; the window opens without tiles");
        return;
    }
    // Each draw is independent and removes nothing from the table, so one item can be picked more
    // than once, and a table with a single item still yields `quantity` picks.
    for (int i = 0; i < quantity; ++i)
        _selectedItems.push_back(loot[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(loot.size())))]);
}

void UILootWindow::Fill() {
    if (!uiLootItemTemplate || !contents) {
        if (!_selectedItems.empty())
            engine().log().Log("UILootWindow: no tile template or contents; the picks are "
                               "not shown");
        return;
    }
    for (const auto& item : _selectedItems) {
        engine::GameObject* tileObject = uiLootItemTemplate->Instantiate(
            engine(), engine::Vec3(0, 0, 0), uiLootItemTemplate->rotation);
        // Parented before the local position and rotation are set, since these are relative to the
        // parent; both come from the template.
        tileObject->transform().SetParent(contents.get(), false);
        tileObject->transform().localPosition = uiLootItemTemplate->position;
        tileObject->transform().localRotation = uiLootItemTemplate->rotation;
        UILootItem* tile = tileObject->GetComponent<UILootItem>();
        if (!tile) {
            engine().log().Log("UILootWindow: the tile template has no UILootItem");
            // Every tile comes from the same template, so the rest would fail as well; the new
            // object is removed and the loop ends.
            engine().Destroy(tileObject);
            return;
        }
        // A null pick still gets a tile, with no stars, name or icon.
        tile->SetStarCount(item ? item->UpgradeCount() : 0);
        tile->SetItem(item);
        tile->lootWindow = this;
        if (engine::Text* name = tile->nameText.get())
            name->text = item ? item->ItemName() : "";
        if (engine::RawImage* icon = tile->itemIcon.get())
            icon->texture = item ? item->ItemImage() : "";
        _uiLootItems.push_back(tile);
    }
    ArrangeTiles();
}

void UILootWindow::TakeAll() {
    PlaySfx(takeAllSFX);
    widgets::SetInteractable(takeAllButton, false);
    if (CampaignManager* run = GameManager::Service(&GameManager::CampaignManager))
        run->lootBag.insert(run->lootBag.end(), _selectedItems.begin(), _selectedItems.end());
    else
        engine().log().Log("UILootWindow: no CampaignManager service; the loot is lost");
    for (const auto& tile : _uiLootItems)
        if (UILootItem* t = tile.get())
            t->Taken();
    // The tiles keep their own pointer to the item, so their stats can still be shown after this.
    _selectedItems.clear();
    if (_isBossLoot) {
        // The leading :: names the class, because the member UIBossWon hides it here.
        if (::UIBossWon* dialog = UIBossWon.get())
            dialog->Show(_bossId);
        else
            engine().log().Log("UILootWindow: no boss-won dialog to open");
        gameObject().SetActive(false);
    } else {
        widgets::ShowOwner(proceedButton);
    }
}

void UILootWindow::OnProceed() {
    if (CampaignManager* run = GameManager::Service(&GameManager::CampaignManager))
        run->NextRoom();
    else
        engine().log().Log("UILootWindow: no CampaignManager service; no next room");
}

void UILootWindow::ArrangeTiles() {
    std::vector<engine::GameObject*> tiles;
    for (const auto& tile : _uiLootItems)
        if (UILootItem* t = tile.get())
            tiles.push_back(&t->gameObject());
    // Needed before the arithmetic below, where size() - 1 is unsigned and would wrap for an empty
    // list.
    if (tiles.empty())
        return;
    const engine::UiRect* rect = tiles.front()->GetComponent<engine::UiRect>();
    // The step is the first tile's width, or 200 without a UiRect, plus a gap of 40, and the row
    // is centred on 0: three tiles 200 wide give a step of 240 and x of -240, 0 and 240.
    const float step = (rect ? rect->sizeDelta().x : 200.0f) + 40.0f;
    const float first = -step * static_cast<float>(tiles.size() - 1) / 2;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->transform().localPosition.x = first + step * static_cast<float>(i);
}

void UILootWindow::ShowDetails(const std::string& line) {
    widgets::SetText(detailsText, line);
}

void UILootWindow::Register(engine::Registry& r) {
    r.Component<UILootWindow>("UILootWindow")
        .Field("contents", &UILootWindow::contents)
        .Field("uiLootItemTemplate", &UILootWindow::uiLootItemTemplate)
        .Field("takeAllButton", &UILootWindow::takeAllButton)
        .Field("proceedButton", &UILootWindow::proceedButton)
        .Field("UIBossWon", &UILootWindow::UIBossWon)
        .Field("windowOpenSFX", &UILootWindow::windowOpenSFX)
        .Field("takeAllSFX", &UILootWindow::takeAllSFX)
        .Field("detailsText", &UILootWindow::detailsText)
        .Method("TakeAll", &UILootWindow::TakeAll)
        .Method("OnProceed", &UILootWindow::OnProceed);
}
