/*
 * Enters the shape in the engine's list on creation, clears it on destruction.
 */
#include "engine/MeshShape.h"

#include "engine/Engine.h"
#include "engine/ShapeList.h"

namespace engine {

void MeshShape::OnCreate() {
    engine().shapes().Add(this);
}

void MeshShape::OnDestroy() {
    engine().shapes().Remove(this);
}

} // namespace engine
