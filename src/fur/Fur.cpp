/*
 * Ties the fur component's six public fields to the string names the registry knows them by;
 * renaming a member leaves those names unchanged.
 */
#include "fur/Fur.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"

namespace FurFactory {

void Fur::Register(engine::Registry& r) {
    r.Component<Fur>("Fur")
        .Field("AnimalModel", &Fur::AnimalModel)
        .Field("Vertices", &Fur::Vertices)
        .Field("FurBaryCentrics", &Fur::FurBaryCentrics)
        .Field("Length", &Fur::Length)
        .Field("Width", &Fur::Width)
        .Field("IsSkinnedModel", &Fur::IsSkinnedModel);
}

} // namespace FurFactory
