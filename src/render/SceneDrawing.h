#pragma once
// Decides what the 3D scene draws through its main camera, without OpenGL: every enabled
// MeshShape on an active object, by kind of shape, and a soft blob shadow under each object
// whose shape casts one (MeshShape::castsShadow), as wide as the shapes at and below it;
// the particles of every emitter outside the canvases, and every fur's hair cards.
#include "engine/Math.h"
#include "render/DrawList.h"

namespace engine {
class Engine;
}

namespace render {

class SceneDrawing {
  public:
    // Fills the list's camera, shapes and shadows; nothing without a main camera that sees.
    static void Collect(engine::Engine& engine, engine::Vec2 viewport, DrawList& out);

    // The main camera's view and projection in OpenGL's frame (looking down -z), for a
    // viewport of that many pixels.
    static engine::Mat4 ViewProjection(engine::Engine& engine, engine::Vec2 viewport);
};

} // namespace render
