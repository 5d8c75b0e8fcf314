/*
 * Starts the shared bobbing once with the values the fields hold at that time; changing them later
 * does not affect the running chain.
 */
#include "ambience/Hover.h"
#include "engine/Registry.h"

#include "ambience/Bobbing.h"

void Hover::OnStart() {
    ambience::StartBobbing(*this, upperLimit, lowerLimit, delay);
}

void Hover::Register(engine::Registry& r) {
    r.Component<Hover>("Hover")
        .Field("upperLimit", &Hover::upperLimit)
        .Field("lowerLimit", &Hover::lowerLimit)
        .Field("delay", &Hover::delay);
}
