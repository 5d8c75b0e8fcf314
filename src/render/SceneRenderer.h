#pragma once
// Submits the 3D part of a draw list to OpenGL: the shapes and models lit by one directional
// light and ambient light with a rim light and distance fog, one instanced draw call per kind
// of shape and per model; the sky's gradient where they left the screen open (one draw call,
// none for a plain sky); then the blob shadows in one more, then the see-through shapes blended
// over it all. A model goes to the GPU the first time it is drawn, and stays.
#include "engine/Math.h"
#include "render/DrawList.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

#include <array>
#include <cstdint>
#include <map>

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

    struct ModelVertex {
        float position[3];
        float normal[3];
        float colour[4];
    };
    struct GpuModel {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0; // 0: a mesh that cannot be drawn
    };
    // The model's buffers, made on first use; nullptr for a mesh with nothing to draw.
    const GpuModel* Upload(const engine::AssetRef<engine::Model>& model);
    void SetShading(const ShaderProgram& program, const DrawList& list) const;
    // One instanced draw call per kind of shape that has any; returns the calls.
    int DrawShapes(const std::array<std::vector<ShapeInstance>, 3>& byKind);

    ShaderProgram shapes_;
    ShaderProgram models_;
    ShaderProgram sky_;
    ShaderProgram shadows_;
    std::array<Shape, 3> meshes_; // by MeshPrimitive
    std::map<engine::AssetRef<engine::Model>, GpuModel> gpuModels_;
    GLuint blobVao_ = 0, blobQuad_ = 0, blobInstances_ = 0;
    GLuint skyVao_ = 0, skyTriangle_ = 0;
};

} // namespace render
