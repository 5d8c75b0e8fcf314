#pragma once
// Submits the 3D part of a draw list to OpenGL: the shapes lit by one directional light and
// ambient light, one instanced draw call per kind of shape, then the blob shadows in one more.
#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

#include <array>

namespace render {

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Returns the draw calls made; nothing is drawn for a list without a camera.
    int Draw(const DrawList& list);

  private:
    struct Shape {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        bool capsule = false;
    };

    ShaderProgram shapes_;
    ShaderProgram shadows_;
    std::array<Shape, 3> meshes_; // by MeshPrimitive
    GLuint blobVao_ = 0, blobQuad_ = 0, blobInstances_ = 0;
};

} // namespace render
