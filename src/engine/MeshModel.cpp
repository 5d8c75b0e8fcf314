/*
 * Ties the component's place in the engine's model list to its creation and destruction.
 */
#include "engine/MeshModel.h"

#include "engine/Engine.h"
#include "engine/ModelList.h"

namespace engine {

void MeshModel::OnCreate() {
    engine().models().Add(this);
}

void MeshModel::OnDestroy() {
    engine().models().Remove(this);
}

} // namespace engine
