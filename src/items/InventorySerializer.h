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
    // Makes `snapshot` the saved inventory, writes the save file and rebuilds the live
    // inventory from what was saved. False when the file could not be written (logged by
    // the save record); the live record holds the snapshot either way.
    bool SaveInventory(const PlayerInventory& snapshot);

    const PlayerInventory& LiveInventory() const { return _playerInventory; }

  private:
    PlayerInventory _playerInventory;
    std::set<std::string> reported_; // saved entries already named in the log
};
