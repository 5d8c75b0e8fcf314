/*
 * Draws the 3D part of a DrawList with instanced OpenGL calls and counts them. The constructor
 * makes the fixed geometry; a model's buffers are made by Upload when it is first drawn and kept
 * until the destructor. Draw runs solid shapes, models, sky, shadows and see-through shapes in
 * that order, so that what blends finds the solid picture and its depths in place. Attribute
 * locations and struct layouts set in C++ must agree with the shader text, and a pass that changes
 * the depth state puts it back for the next.
 */
#include "render/SceneRenderer.h"

#include "engine/MeshShape.h"
#include "render/ShapeMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace render {

namespace {

// The size is applied here and not in the matrix, because a capsule does not stretch evenly. For
// size (1, 3, 1), r is 0.5 and halfHeight 1.5, so a vertex with aHalf 1 moves up by 1 and one with
// -1 down by 1, while the ends stay round. A capsule lower than it is wide gets halfHeight = r and
// becomes a ball. Normals are divided by the stretch, as a scaled surface needs, with 1e-4 as the
// floor so that a flat size does not divide by zero.
const char* const kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aHalf;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec3 aSize;
uniform mat4 uViewProjection;
uniform float uCapsule;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
void main() {
    // A capsule keeps round ends of its radius and stretches only its middle.
    float r = 0.5 * min(aSize.x, aSize.z);
    float halfHeight = max(0.5 * aSize.y, r);
    vec3 box = aPosition * aSize;
    vec3 capsule = vec3(box.x, aPosition.y * 2.0 * r + aHalf * (halfHeight - r), box.z);
    vec3 local = mix(box, capsule, uCapsule);
    vec3 stretch = mix(aSize, vec3(aSize.x, 2.0 * r, aSize.z), uCapsule);
    mat3 normalMatrix = transpose(inverse(mat3(aModel)));
    vNormal = normalize(normalMatrix * (aNormal / max(stretch, vec3(1e-4))));
    vColour = aColour;
    vec4 world = aModel * vec4(local, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The light on a surface, shared by shapes and models: one directional light and ambient
// light, a soft rim where the surface turns away from the eye, then the distance fog.
const char* const kShading = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform float uAmbient;
uniform float uDiffuse;
uniform vec3 uEye;
uniform vec3 uRimColour;
uniform float uRimStrength;
uniform vec3 uFogColour;
uniform vec2 uFog;
vec3 Shade(vec3 base, vec3 normal, vec3 world) {
    vec3 n = normalize(normal);
    vec3 toEye = normalize(uEye - world);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * uRimStrength;
    vec3 c = base * uLightColour * (uAmbient + uDiffuse * diffuse) + uRimColour * rim;
    if (uFog.y > uFog.x)
        c = mix(c, uFogColour, clamp((length(uEye - world) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
    return c;
}
)";

// Shade goes in front of main, so shapes and models are lit by the same code. Both programs
// therefore have the uniforms that SetShading fills. The rim is cubed: it is nothing where the
// surface faces the eye, an eighth of its strength at a cosine of 0.5 and full at the outline.
const std::string kSurfaceFragment = std::string(kShading) + R"(
in vec3 vNormal;
in vec4 vColour;
in vec3 vWorld;
out vec4 fragColour;
void main() {
    fragColour = vec4(Shade(vColour.rgb, vNormal, vWorld), vColour.a);
}
)";

// The matrix takes locations 3 to 6, one per column, which puts the tint at 7. Normals leave here
// at whatever length the matrix gives them, since Shade normalises them for each pixel.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColour = aColour * aTint;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The sky behind everything: from the horizon's colour up to the top's by the height of the
// direction each pixel looks in.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vNdc;
void main() {
    vNdc = aCorner;
    // At the far plane: drawn after everything solid, it fills only the pixels left open.
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// Takes the pixel's point on the near and the far plane back into the world; their difference is
// the viewing direction, free of the eye's position. Directions with y up to -0.02 get the
// horizon's colour, those from 0.3 up (about 17 degrees) the top's, and 0.14 is an even mix.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColour;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 look = normalize(far.xyz / far.w - near.xyz / near.w);
    fragColour = vec4(mix(uSkyHorizon, uSkyTop, smoothstep(-0.02, 0.3, look.y)), 1.0);
}
)";

// The quad is spread along the world's x and z, so a blob lies level however its caster is tilted.
const char* const kBlobVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec2 aRadius;
uniform mat4 uViewProjection;
out vec2 vAt;
void main() {
    vAt = aCorner;
    vec3 p = aCentre + vec3(aCorner.x * aRadius.x, 0.0, aCorner.y * aRadius.y);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Darkness is 0.45 out to 0.35 of the radius and fades to nothing at 1. The quad's corners, at a
// distance of about 1.41, are fully clear, so the blob looks round or oval.
const char* const kBlobFragment = R"(
in vec2 vAt;
out vec4 fragColour;
void main() {
    float d = length(vAt);
    fragColour = vec4(0.0, 0.0, 0.0, 0.45 * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// Records one float attribute in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER at that moment, so both must be bound before the call. Stride and offset are in
// bytes. With perInstance the value advances once per instance instead of once per vertex.
void Attribute(GLuint index, int size, GLsizei stride, std::size_t offset, bool perInstance) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

} // namespace

SceneRenderer::SceneRenderer()
    : shapes_("shapes", kShapeVertex, kSurfaceFragment.c_str()),
      models_("models", kModelVertex, kSurfaceFragment.c_str()),
      sky_("sky", kSkyVertex, kSkyFragment), shadows_("blob shadows", kBlobVertex, kBlobFragment) {
    // The primitive's number is the index into meshes_ and into the lists by kind that Collect
    // fills, so these must keep the same numbering.
    for (int p = 0; p < 3; ++p) {
        const ShapeMesh mesh = ShapeMesh::Make(engine::MeshPrimitive(p));
        Shape& s = meshes_[p];
        s.capsule = engine::MeshPrimitive(p) == engine::MeshPrimitive::Capsule;
        s.indexCount = GLsizei(mesh.indices.size());
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(ShapeVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        Attribute(0, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, position), false);
        Attribute(1, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, normal), false);
        Attribute(2, 1, sizeof(ShapeVertex), offsetof(ShapeVertex, half), false);
        glGenBuffers(1, &s.indices);
        // The vertex array remembers this binding, so it has to be made while s.vao is bound;
        // DrawShapes then binds only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        // Two bytes an index, matching GL_UNSIGNED_SHORT in DrawShapes.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * 2),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.instances);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        // A mat4 attribute is set as four vec4 columns of 16 bytes: column 2 is location 5, 32
        // bytes into the matrix.
        for (int column = 0; column < 4; ++column)
            Attribute(GLuint(3 + column), 4, sizeof(ShapeInstance),
                      offsetof(ShapeInstance, model) + std::size_t(column) * 16, true);
        Attribute(7, 4, sizeof(ShapeInstance), offsetof(ShapeInstance, colour), true);
        Attribute(8, 3, sizeof(ShapeInstance), offsetof(ShapeInstance, size), true);
    }

    glGenVertexArrays(1, &blobVao_);
    glBindVertexArray(blobVao_);
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &blobQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, blobQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    // Two floats a corner, hence the stride of 8.
    Attribute(0, 2, 8, 0, false);
    glGenBuffers(1, &blobInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
    Attribute(1, 3, sizeof(BlobShadow), offsetof(BlobShadow, centre), true);
    Attribute(2, 2, sizeof(BlobShadow), offsetof(BlobShadow, radius), true);

    // One triangle that covers the whole screen.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    // The corners are (-1, -1), (3, -1) and (-1, 3). The long edge passes through (1, 1), so the
    // visible square from -1 to 1 lies inside.
    const float cover[] = {-1, -1, 3, -1, -1, 3};
    glGenBuffers(1, &skyTriangle_);
    glBindBuffer(GL_ARRAY_BUFFER, skyTriangle_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cover), cover, GL_STATIC_DRAW);
    Attribute(0, 2, 8, 0, false);
    glBindVertexArray(0);
}

// The OpenGL context must still be current here, as these names mean nothing without it.
SceneRenderer::~SceneRenderer() {
    for (Shape& s : meshes_) {
        glDeleteVertexArrays(1, &s.vao);
        GLuint buffers[] = {s.vertices, s.indices, s.instances};
        glDeleteBuffers(3, buffers);
    }
    for (auto& [model, m] : gpuModels_) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteVertexArrays(1, &blobVao_);
    glDeleteVertexArrays(1, &skyVao_);
    GLuint buffers[] = {blobQuad_, blobInstances_, skyTriangle_};
    glDeleteBuffers(3, buffers);
}

// Gives the model's buffers, made on the first call and found again afterwards, or null when there
// is nothing to draw. A mesh changed after its first upload keeps being drawn as it was.
const SceneRenderer::GpuModel* SceneRenderer::Upload(const engine::AssetRef<engine::Model>& model) {
    if (auto at = gpuModels_.find(model); at != gpuModels_.end())
        return at->second.indexCount ? &at->second : nullptr;
    // The entry is made before the mesh is checked. A refused mesh thus stays in the map without
    // indices, and later frames get null at once instead of checking it again.
    GpuModel& m = gpuModels_[model];
    const engine::Mesh& mesh = model->mesh;
    // A mesh made in code is held to what a read one guarantees: every corner a vertex.
    for (int i : mesh.triangles)
        if (i < 0 || std::size_t(i) >= mesh.vertices.size())
            return nullptr;
    // Read below at every vertex's index, so there must be a normal for each vertex.
    const std::vector<engine::Vec3> normals = model->Normals();
    std::vector<ModelVertex> vertices(mesh.vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        ModelVertex& out = vertices[v];
        std::memcpy(out.position, glm::value_ptr(mesh.vertices[v]), sizeof out.position);
        std::memcpy(out.normal, glm::value_ptr(normals[v]), sizeof out.normal);
        // White where the mesh has no colour, so the instance's tint shows unchanged.
        const engine::Vec4 colour = v < mesh.colors.size() ? mesh.colors[v] : engine::Vec4(1);
        std::memcpy(out.colour, glm::value_ptr(colour), sizeof out.colour);
    }
    // Cut to triangleCount() triangles, and stored as 32 bits to match GL_UNSIGNED_INT in Draw.
    std::vector<std::uint32_t> indices(mesh.triangles.begin(),
                                       mesh.triangles.begin() + mesh.triangleCount() * 3);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(ModelVertex), offsetof(ModelVertex, position), false);
    Attribute(1, 3, sizeof(ModelVertex), offsetof(ModelVertex, normal), false);
    Attribute(2, 4, sizeof(ModelVertex), offsetof(ModelVertex, colour), false);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    for (int column = 0; column < 4; ++column)
        Attribute(GLuint(3 + column), 4, sizeof(ModelInstance),
                  offsetof(ModelInstance, model) + std::size_t(column) * 16, true);
    Attribute(7, 4, sizeof(ModelInstance), offsetof(ModelInstance, colour), true);
    glBindVertexArray(0);
    // Set last, as a count above zero is what marks the entry as ready to draw. An empty mesh ends
    // with zero and gives null.
    m.indexCount = GLsizei(indices.size());
    return m.indexCount ? &m : nullptr;
}

// One instanced call for each kind that has instances. It relies on SetShading having put shapes_
// in use, and leaves blending and depth to Draw, which lets the solid and the see-through pass
// share it.
int SceneRenderer::DrawShapes(const std::array<std::vector<ShapeInstance>, 3>& byKind) {
    int calls = 0;
    for (std::size_t kind = 0; kind < meshes_.size(); ++kind) {
        const Shape& s = meshes_[kind];
        const std::vector<ShapeInstance>& batch = byKind[kind];
        if (batch.empty())
            continue;
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        // glBufferData gives the buffer new contents on each call, so the see-through pass can
        // reuse it without disturbing the solid draw issued before.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(ShapeInstance)),
                     batch.data(), GL_STREAM_DRAW);
        glUniform1f(shapes_.Uniform("uCapsule"), s.capsule ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(batch.size()));
        ++calls;
    }
    return calls;
}

void SceneRenderer::SetShading(const ShaderProgram& program, const DrawList& list) const {
    const SceneLook& look = list.look;
    // Must come first: the glUniform calls act on the program in use.
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(list.viewProjection));
    const engine::Light& light = list.light;
    // Normalising a zero vector would give NaN and spoil every lit pixel, so the default light's
    // direction is used instead.
    const engine::Vec3 direction =
        glm::length(light.direction) > 0
            ? glm::normalize(light.direction)
            : glm::normalize(engine::Light().direction); // a light going nowhere
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(program.Uniform("uLightColour"), 1, glm::value_ptr(light.colour));
    glUniform1f(program.Uniform("uAmbient"), light.ambient);
    glUniform1f(program.Uniform("uDiffuse"), light.diffuse);
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(look.eye));
    glUniform3fv(program.Uniform("uRimColour"), 1, glm::value_ptr(look.rimColour));
    glUniform1f(program.Uniform("uRimStrength"), look.rimStrength);
    glUniform3fv(program.Uniform("uFogColour"), 1, glm::value_ptr(look.fogColour));
    // With a start of 10 and an end of 30, a point 20 away is half fog. An end not beyond the
    // start turns fog off in Shade.
    glUniform2f(program.Uniform("uFog"), look.fogStart, look.fogEnd);
}

int SceneRenderer::Draw(const DrawList& list) {
    if (!list.camera)
        return 0;
    const engine::Mat4& viewProjection = list.viewProjection;
    int calls = 0;
    // The last frame's shadows or see-through shapes may have left blending on, so the state for
    // solid drawing is set again in full.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    SetShading(shapes_, list);
    calls += DrawShapes(list.shapes);
    if (!list.models.empty())
        SetShading(models_, list);
    for (const ModelBatch& batch : list.models) {
        // A batch without instances does not cause an upload.
        const GpuModel* m = batch.instances.empty() ? nullptr : Upload(batch.model);
        if (!m)
            continue;
        glBindVertexArray(m->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m->instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(ModelInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.instances.size()));
        ++calls;
    }

    if (list.look.skyTop != list.look.skyHorizon) { // else the clear colour is the sky
        // The sky's depth is exactly the far plane's, the value the buffer is cleared to, so
        // GL_LESS would reject it everywhere. Drawing it before the blended passes gives them a
        // sky to blend over.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        sky_.Use();
        glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        glUniform3fv(sky_.Uniform("uSkyTop"), 1, glm::value_ptr(list.look.skyTop));
        glUniform3fv(sky_.Uniform("uSkyHorizon"), 1, glm::value_ptr(list.look.skyHorizon));
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
        // Back to the comparison and depth writes that the other passes count on.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    if (!list.shadows.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blobs are still tested against the solid depths, but write none, so overlapping ones
        // darken each other instead of cutting each other off.
        glDepthMask(GL_FALSE);
        shadows_.Use();
        glUniformMatrix4fv(shadows_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glBindVertexArray(blobVao_);
        glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.shadows.size() * sizeof(BlobShadow)),
                     list.shadows.data(), GL_STREAM_DRAW);
        // Six quad corners, repeated for each shadow with its own centre and radius.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(list.shadows.size()));
        ++calls;
        glDepthMask(GL_TRUE);
    }

    if (std::any_of(list.seeThrough.begin(), list.seeThrough.end(),
                    [](const auto& batch) { return !batch.empty(); })) {
        // Over what is solid, hiding nothing behind them from each other.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Another program may have been put in use since the solid shapes, so shapes_ is selected
        // again before drawing.
        SetShading(shapes_, list);
        calls += DrawShapes(list.seeThrough);
        glDepthMask(GL_TRUE);
    }
    // Leaves no vertex array bound, so that later buffer bindings cannot alter one of these.
    glBindVertexArray(0);
    return calls;
}

} // namespace render
