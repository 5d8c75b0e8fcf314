/*
 * Converts between the live save record and a live PlayerInventory, which is built by an explicit
 * load or at the first snapshot request. A snapshot handed back is written to the record first,
 * and the live inventory is then rebuilt from that record, so the two agree. Only SaveInventory
 * goes on to the file.
 */
#include "items/InventorySerializer.h"

#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/ItemQueryEngine.h"
#include "save/SerializedInventory.h"

namespace {

// How the log names a saved entry that is no item.
std::string Describe(const SerializedItem* entry) {
    if (!entry)
        return "an empty saved inventory entry";
    if (!entry->_itemBlueprintId)
        return "a saved inventory entry without an item id";
    return "saved item '" + *entry->_itemBlueprintId + "'";
}

} // namespace

void InventorySerializer::LoadInventoryFromDisk() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    ItemQueryEngine* catalogue = GameManager::Service(&GameManager::ItemQueryEngine);
    const SerializedInventory empty;
    // A missing service or a record with no inventory gives an empty one.
    const SerializedInventory* saved = data && data->liveSaveData->serializedInventory
                                           ? data->liveSaveData->serializedInventory.get()
                                           : &empty;
    _playerInventory = PlayerInventory(*saved, catalogue);
    isInited = true;
    for (const auto& entry : _playerInventory.UnresolvedItems()) {
        const std::string what = Describe(entry.get());
        // The message text is the key: several null entries give one warning between them.
        if (reported_.insert(what).second)
            engine().log().Warning("InventorySerializer: " + what +
                                   " is not in the item catalogue; it stays in the save but "
                                   "cannot be used");
    }
}

std::shared_ptr<PlayerInventory> InventorySerializer::GetInventorySnapshot() {
    if (!isInited)
        LoadInventoryFromDisk();
    return std::make_shared<PlayerInventory>(_playerInventory);
}

bool InventorySerializer::StoreInventory(const PlayerInventory& snapshot) {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data) {
        engine().log().Error("InventorySerializer: no PersistentData service; the inventory "
                             "was not saved");
        return false;
    }
    data->liveSaveData->serializedInventory =
        std::make_shared<SerializedInventory>(SerializedInventory::From(snapshot));
    // The rebuild makes new Item objects, so pointers taken from an earlier snapshot no longer
    // match those in the live list.
    LoadInventoryFromDisk();
    return true;
}

bool InventorySerializer::SaveInventory(const PlayerInventory& snapshot) {
    // The service is dereferenced unchecked here because StoreInventory has returned false if it
    // was null.
    return StoreInventory(snapshot) &&
           GameManager::Service(&GameManager::PersistentData)->SaveFile();
}

void InventorySerializer::Register(engine::Registry& r) {
    r.Component<InventorySerializer>("InventorySerializer");
}
