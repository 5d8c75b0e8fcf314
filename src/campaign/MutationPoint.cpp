/*
 * Points each mutation spot at its own object on creation; only restriction and requirement are
 * data fields.
 */
#include "campaign/MutationPoint.h"

#include "engine/Registry.h"

void MutationPoint::OnCreate() {
    point = &gameObject();
}

void MutationPoint::Register(engine::Registry& r) {
    r.Component<MutationPoint>("MutationPoint")
        .Field("mutationPointRestriction", &MutationPoint::mutationPointRestriction)
        .Field("mutationPointRequirement", &MutationPoint::mutationPointRequirement);
}
