#pragma once
// Keeps the live inventory, rebuilt from the live save record, and hands out snapshots of
// it; a saved snapshot becomes the saved inventory and the new live one.
#include "engine/Component.h"
#include "items/PlayerInventory.h"

#include <memory>
#include <set>
#include <string>

namespace engine {
class Registry;
}

class InventorySerializer : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    bool isInited = false;

    // Rebuilds the live inventory from the live save record (not from the file), through
    // the root's catalogue. Each saved id the catalogue lacks is logged once per run.
    void LoadInventoryFromDisk();
    // A new snapshot of the live inventory (built first if need be): the caller owns its
    // list; the items are the live inventory's objects.
    std::shared_ptr<PlayerInventory> GetInventorySnapshot();
    // Makes `snapshot` the inventory of the live save record and rebuilds the live inventory
    // from it, without writing the file: for an action that saves more than the inventory
    // and writes once at its end. False when there is no save record.
    bool StoreInventory(const PlayerInventory& snapshot);
    // StoreInventory, then writes the save file. False when the file could not be written
    // (logged, and told to the player, by the save record); the live record holds the
    // snapshot either way, for the next save.
    bool SaveInventory(const PlayerInventory& snapshot);

    const PlayerInventory& LiveInventory() const { return _playerInventory; }

  private:
    PlayerInventory _playerInventory;
    std::set<std::string> reported_; // saved entries already named in the log
};
