#pragma once
// What one frame draws, decided from the scene without OpenGL: the shapes by kind, the blob
// shadows and the user interface's triangles, in the order they are drawn. The renderer fills
// it (SceneDrawing, UiDrawing) and then submits it; tests read it without a display.
#include "engine/Lighting.h"
#include "engine/Math.h"
#include "engine/Model.h"

#include <array>
#include <vector>

namespace render {

struct ShapeInstance {
    float model[16]; // the object's local-to-world matrix, column by column
    float colour[4];
    float size[3];
};

struct ModelInstance {
    float model[16]; // the object's local-to-world matrix, column by column
    float colour[4]; // the tint over the model's own colours
};

// Every shown object of one model, drawn together.
struct ModelBatch {
    engine::AssetRef<engine::Model> model;
    std::vector<ModelInstance> instances;
};

// The surroundings of the scene: the main camera's Environment, or the plain sky without one.
struct SceneLook {
    engine::Vec3 eye{0};    // the camera's position in the world
    engine::Vec3 skyTop{0}; // equal to the horizon: a plain sky, no gradient to draw
    engine::Vec3 skyHorizon{0};
    engine::Vec3 fogColour{0};
    float fogStart = 0, fogEnd = 0; // no fog unless the end lies beyond the start
    engine::Vec3 rimColour{0};
    float rimStrength = 0;
};

// A soft dark ellipse on the ground under a creature.
struct BlobShadow {
    float centre[3];
    float radius[2]; // along x and z
};

// A corner of a user-interface triangle, in screen pixels with y up.
struct UiVertex {
    float x, y, u, v;
    float colour[4];
};

// A corner of a particle's square in the world, the square facing the camera.
struct ParticleVertex {
    float position[3];
    float corner[2]; // -1 or 1 on each axis: the particle is a soft disc within the square
    float colour[4];
};

struct DrawList {
    // Set when a main camera sees something; without it no shape or shadow is listed.
    bool camera = false;
    engine::Mat4 viewProjection{1};
    engine::Light light;                              // the main camera's Lighting, or the default
    std::array<std::vector<ShapeInstance>, 3> shapes; // by MeshPrimitive
    // Shapes whose colour lets what is behind show through (alpha below 1), drawn after
    // everything solid: a block field around a creature.
    std::array<std::vector<ShapeInstance>, 3> seeThrough;
    std::vector<ModelBatch> models; // by model, in the order first shown
    SceneLook look;
    std::vector<BlobShadow> shadows;
    std::vector<ParticleVertex> hair;      // every fur's cards, as solid triangles
    std::vector<ParticleVertex> particles; // the scene's, two triangles each
    std::vector<UiVertex> ui;

    void Clear();
};

} // namespace render
