#include "engine/HairCards.h"

#include "engine/Engine.h"
#include "engine/ParticleList.h"

namespace engine {

void HairCards::OnCreate() {
    engine().particles().AddHair(this);
}

void HairCards::OnDestroy() {
    engine().particles().RemoveHair(this);
}

} // namespace engine
