#pragma once
// Decides what the 3D scene draws through its main camera, without OpenGL: every enabled
// MeshShape on an active object, by kind of shape; every enabled MeshModel, by model; a soft
// blob shadow under each object whose shape or model casts one, as wide as what is drawn at
// and below it; the particles of every emitter outside the canvases, every fur's hair cards;
// and the surroundings from the camera's Environment.
#include "engine/Math.h"
#include "render/DrawList.h"

namespace engine {
class Camera;
class Engine;
} // namespace engine

namespace render {

class SceneDrawing {
  public:
    // Fills the list's camera, shapes and shadows; nothing without a main camera that sees.
    static void Collect(engine::Engine& engine, engine::Vec2 viewport, DrawList& out);

    // The main camera's view and projection in OpenGL's frame (looking down -z), for a
    // viewport of that many pixels.
    static engine::Mat4 ViewProjection(engine::Engine& engine, engine::Vec2 viewport);

    // The camera's surroundings: its Environment's, else the plain sky (its Lighting's) without
    // fog.
    static SceneLook Look(const engine::Camera& camera, engine::Vec3 plainSky);
};

} // namespace render
