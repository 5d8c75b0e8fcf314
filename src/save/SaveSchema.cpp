/*
 * Hands out per-type table indices in order of first use; past the last, it throws.
 */
#include "save/SaveSchema.h"

#include <atomic>
#include <stdexcept>

namespace SaveSchema {

int NextTypeSlot() {
    static std::atomic<int> next{0};
    int slot = next++;
    if (slot >= kTypeSlots)
        throw std::logic_error("more saved record types than SaveSchema::kTypeSlots");
    return slot;
}

} // namespace SaveSchema
