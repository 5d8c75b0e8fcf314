/*
 * Removal only nulls entries; the next read erases them and rebuilds the plain pointer list it
 * returns.
 */
#include "engine/ModelList.h"

#include "engine/MeshModel.h"

#include <algorithm>

namespace engine {

void ModelList::Add(MeshModel* model) {
    listed_.emplace_back(model);
}

void ModelList::Remove(MeshModel* model) {
    for (Ref<MeshModel>& r : listed_)
        if (r.get() == model)
            r = nullptr;
}

const std::vector<MeshModel*>& ModelList::models() {
    std::erase_if(listed_, [](const Ref<MeshModel>& r) { return !r; });
    alive_.clear();
    for (const Ref<MeshModel>& r : listed_)
        alive_.push_back(r.get());
    // Each call refills this same vector, so a reference kept from an earlier call changes too.
    return alive_;
}

} // namespace engine
