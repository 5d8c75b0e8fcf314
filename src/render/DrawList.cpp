/*
 * Empties a draw list back to its starting state; cleared vectors keep their capacity, so
 * refilling can reuse the memory.
 */
#include "render/DrawList.h"

namespace render {

void DrawList::Clear() {
    camera = false;
    viewProjection = engine::Mat4(1);
    light = {};
    for (auto& batch : shapes)
        batch.clear();
    for (auto& batch : seeThrough)
        batch.clear();
    models.clear();
    look = SceneLook();
    shadows.clear();
    particles.clear();
    hair.clear();
    ui.clear();
}

} // namespace render
