#pragma once
// Draws the 3D scene through its main camera: every enabled MeshShape on an active object,
// lit by one directional light and ambient light, one instanced draw call per kind of shape,
// then a soft blob shadow under each creature (an object tagged "Heart") in one more.
#include "engine/Math.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

#include <array>
#include <vector>

namespace engine {
class Engine;
}

namespace render {

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Returns the draw calls made; nothing is drawn without a main camera.
    int Draw(engine::Engine& engine, engine::Vec2 viewport);

    // The main camera's view and projection in OpenGL's frame (looking down -z), for a
    // viewport of that many pixels.
    static engine::Mat4 ViewProjection(engine::Engine& engine, engine::Vec2 viewport);

  private:
    struct Instance {
        float model[16];
        float colour[4];
        float size[3];
    };
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        bool capsule = false;
        std::vector<Instance> batch;
    };
    struct Blob {
        float centre[3];
        float radius[2];
    };

    ShaderProgram shapes_;
    ShaderProgram shadows_;
    std::array<Shape, 3> meshes_; // by MeshPrimitive
    GLuint blobVao_ = 0, blobQuad_ = 0, blobInstances_ = 0;
    std::vector<Blob> blobs_;
};

} // namespace render
