#include "engine/ShapeList.h"

#include "engine/MeshShape.h"

#include <algorithm>

namespace engine {

void ShapeList::Add(MeshShape* shape) {
    listed_.emplace_back(shape);
}

void ShapeList::Remove(MeshShape* shape) {
    for (Ref<MeshShape>& r : listed_)
        if (r.get() == shape)
            r = nullptr;
}

const std::vector<MeshShape*>& ShapeList::shapes() {
    // A shape destroyed without being told (a load that failed) reads empty here too.
    std::erase_if(listed_, [](const Ref<MeshShape>& r) { return !r; });
    alive_.clear();
    for (const Ref<MeshShape>& r : listed_)
        alive_.push_back(r.get());
    return alive_;
}

} // namespace engine
