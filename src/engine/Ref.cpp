/*
 * Gives each live object a slot, reusing the last freed one first, and throws for empty Refs.
 */
#include "engine/Ref.h"

#include <stdexcept>

namespace engine {

std::uint32_t Slots::Acquire(Object* object) {
    auto& slots = table();
    auto& free = free_list();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return index;
}

void Slots::Release(std::uint32_t index) {
    auto& slot = table()[index];
    slot.object = nullptr;
    // The next object in this slot gets, say, generation 2, so Refs still holding 1 stay empty.
    ++slot.generation;
    free_list().push_back(index);
}

} // namespace engine

namespace engine {

void ThrowEmptyRef() {
    throw std::logic_error("dereferenced an empty Ref (its target was never set or is destroyed)");
}

} // namespace engine
