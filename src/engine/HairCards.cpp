/*
 * Grows a fur's cards at the first read and keeps them for later ones.
 */
#include "engine/HairCards.h"

#include "engine/Engine.h"
#include "engine/ParticleList.h"

namespace engine {

const Mesh& HairCards::cards() const {
    if (grow_) {
        cards_ = grow_();
        // Cleared only once it has returned, so a grow that throws runs again at the next read.
        grow_ = nullptr;
    }
    return cards_;
}

void HairCards::SetCards(Mesh cards) {
    cards_ = std::move(cards);
    grow_ = nullptr;
}

void HairCards::GrowWhenRead(std::function<Mesh()> grow) {
    grow_ = std::move(grow);
}

void HairCards::OnCreate() {
    engine().particles().AddHair(this);
}

void HairCards::OnDestroy() {
    engine().particles().RemoveHair(this);
}

} // namespace engine
