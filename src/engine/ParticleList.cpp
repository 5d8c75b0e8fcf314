/*
 * Keeps emitters and hair cards in the order added. Removal only blanks an entry; the next
 * emitters() or hair() call on that list erases blanks and refills a reused vector of plain
 * pointers.
 */
#include "engine/ParticleList.h"

#include "engine/HairCards.h"
#include "engine/ParticleEmitter.h"

#include <algorithm>

namespace engine {

std::uint64_t ParticleList::Add(ParticleEmitter* emitter, std::uint64_t gameSeed) {
    listed_.emplace_back(emitter);
    ++made_;
    // made_ never goes down, so a removed emitter's place is not reused; the odd factor keeps the
    // products distinct.
    return gameSeed ^ (made_ * 0x9e3779b97f4a7c15ULL);
}

void ParticleList::Remove(ParticleEmitter* emitter) {
    for (Ref<ParticleEmitter>& r : listed_)
        if (r.get() == emitter)
            r = nullptr;
}

const std::vector<ParticleEmitter*>& ParticleList::emitters() {
    std::erase_if(listed_, [](const Ref<ParticleEmitter>& r) { return !r; });
    alive_.clear();
    for (const Ref<ParticleEmitter>& r : listed_)
        alive_.push_back(r.get());
    // The next call rewrites this vector, so a kept reference changes under its holder.
    return alive_;
}

void ParticleList::AddHair(HairCards* cards) {
    listedHair_.emplace_back(cards);
}

void ParticleList::RemoveHair(HairCards* cards) {
    for (Ref<HairCards>& r : listedHair_)
        if (r.get() == cards)
            r = nullptr;
}

const std::vector<HairCards*>& ParticleList::hair() {
    std::erase_if(listedHair_, [](const Ref<HairCards>& r) { return !r; });
    aliveHair_.clear();
    for (const Ref<HairCards>& r : listedHair_)
        aliveHair_.push_back(r.get());
    return aliveHair_;
}

} // namespace engine
