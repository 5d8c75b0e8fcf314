/*
 * Lets a template's data name the spots that EnemyCreatureGenerator walks through.
 */
#include "campaign/MutationMarker.h"

#include "campaign/MutationPoint.h"
#include "engine/Registry.h"

void MutationMarker::Register(engine::Registry& r) {
    r.Component<MutationMarker>("MutationMarker")
        .Field("mutationPoints", &MutationMarker::mutationPoints);
}
