#pragma once
// The MeshModels that have been created and not destroyed, in the order they were created,
// as ShapeList keeps the MeshShapes: what the renderer draws.
#include "engine/Ref.h"

#include <vector>

namespace engine {

class MeshModel;

class ModelList {
  public:
    void Add(MeshModel* model);
    // Forgets a model; its place is reused the next time the list is read.
    void Remove(MeshModel* model);
    // Every listed model still alive, in creation order (shown or not: the reader checks).
    const std::vector<MeshModel*>& models();

  private:
    std::vector<Ref<MeshModel>> listed_;
    std::vector<MeshModel*> alive_;
};

} // namespace engine
