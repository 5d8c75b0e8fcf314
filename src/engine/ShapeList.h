#pragma once
// The MeshShapes that have been created and not destroyed, in the order they were created:
// what the renderer draws, without walking every component of every object each frame.
#include "engine/Ref.h"

#include <vector>

namespace engine {

class MeshShape;

class ShapeList {
  public:
    void Add(MeshShape* shape);
    // Forgets a shape; its place is reused the next time the list is read.
    void Remove(MeshShape* shape);
    // Every listed shape still alive, in creation order (shown or not: the reader checks).
    const std::vector<MeshShape*>& shapes();

  private:
    std::vector<Ref<MeshShape>> listed_;
    std::vector<MeshShape*> alive_;
};

} // namespace engine
