#include "render/DrawList.h"

namespace render {

void DrawList::Clear() {
    camera = false;
    viewProjection = engine::Mat4(1);
    light = {};
    for (auto& batch : shapes)
        batch.clear();
    shadows.clear();
    particles.clear();
    hair.clear();
    ui.clear();
}

} // namespace render
