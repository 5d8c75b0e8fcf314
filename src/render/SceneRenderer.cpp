#include "render/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshShape.h"
#include "render/ShapeMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <limits>

namespace render {

namespace {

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
    gl_Position = uViewProjection * aModel * vec4(local, 1.0);
}
)";

const char* const kShapeFragment = R"(
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uLightDirection;
out vec4 fragColour;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColour = vec4(vColour.rgb * (0.45 + 0.6 * diffuse), vColour.a);
}
)";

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

const char* const kBlobFragment = R"(
in vec2 vAt;
out vec4 fragColour;
void main() {
    float d = length(vAt);
    fragColour = vec4(0.0, 0.0, 0.0, 0.45 * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// Light falling down, forward and a little to the right, in the world's frame.
const engine::Vec3 kLightDirection = glm::normalize(engine::Vec3(0.35f, -1.0f, 0.45f));

void Attribute(GLuint index, int size, GLsizei stride, std::size_t offset, bool perInstance) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

// Draws every active object below `o` that has an enabled shape into the batches.
template <class F> void EachActive(engine::GameObject& o, const F& visit) {
    if (!o.activeInHierarchy() || o.destroying())
        return;
    visit(o);
    for (engine::GameObject* child : o.transform().children())
        EachActive(*child, visit);
}

} // namespace

SceneRenderer::SceneRenderer()
    : shapes_("shapes", kShapeVertex, kShapeFragment),
      shadows_("blob shadows", kBlobVertex, kBlobFragment) {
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * 2),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.instances);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        for (int column = 0; column < 4; ++column)
            Attribute(GLuint(3 + column), 4, sizeof(Instance),
                      offsetof(Instance, model) + std::size_t(column) * 16, true);
        Attribute(7, 4, sizeof(Instance), offsetof(Instance, colour), true);
        Attribute(8, 3, sizeof(Instance), offsetof(Instance, size), true);
    }

    glGenVertexArrays(1, &blobVao_);
    glBindVertexArray(blobVao_);
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &blobQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, blobQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    Attribute(0, 2, 8, 0, false);
    glGenBuffers(1, &blobInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
    Attribute(1, 3, sizeof(Blob), offsetof(Blob, centre), true);
    Attribute(2, 2, sizeof(Blob), offsetof(Blob, radius), true);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (Shape& s : meshes_) {
        glDeleteVertexArrays(1, &s.vao);
        GLuint buffers[] = {s.vertices, s.indices, s.instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteVertexArrays(1, &blobVao_);
    GLuint buffers[] = {blobQuad_, blobInstances_};
    glDeleteBuffers(2, buffers);
}

engine::Mat4 SceneRenderer::ViewProjection(engine::Engine& e, engine::Vec2 viewport) {
    engine::Camera* camera = engine::Camera::main(e);
    if (!camera || !(viewport.x > 0 && viewport.y > 0))
        return engine::Mat4(1);
    const engine::Transform& t = camera->transform();
    const engine::Mat4 pose =
        glm::translate(engine::Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The world looks along +z; OpenGL's camera looks along -z.
    const engine::Mat4 view =
        glm::scale(engine::Mat4(1), engine::Vec3(1, 1, -1)) * glm::inverse(pose);
    const engine::Mat4 projection =
        glm::perspective(camera->fieldOfView * engine::kDegToRad, viewport.x / viewport.y,
                         camera->nearClipPlane, camera->farClipPlane);
    return projection * view;
}

int SceneRenderer::Draw(engine::Engine& e, engine::Vec2 viewport) {
    engine::Camera* camera = engine::Camera::main(e);
    // A camera that sees nothing (no field of view, no depth) draws nothing.
    if (!camera || !(viewport.x > 0 && viewport.y > 0) ||
        !(camera->fieldOfView > 0 && camera->fieldOfView < 180) ||
        !(camera->farClipPlane > camera->nearClipPlane && camera->nearClipPlane > 0))
        return 0;
    const engine::Mat4 viewProjection = ViewProjection(e, viewport);

    for (Shape& s : meshes_)
        s.batch.clear();
    blobs_.clear();
    for (engine::GameObject* root : e.RootObjects())
        EachActive(*root, [&](engine::GameObject& o) {
            for (const auto& c : o.components()) {
                const auto* shape = dynamic_cast<const engine::MeshShape*>(c.get());
                if (!shape || !shape->enabled || shape->destroying())
                    continue;
                const auto kind = std::size_t(shape->primitive);
                if (kind >= meshes_.size())
                    continue; // no such primitive: nothing to draw it with
                Instance in;
                std::memcpy(in.model, glm::value_ptr(o.transform().localToWorldMatrix()),
                            sizeof in.model);
                std::memcpy(in.colour, glm::value_ptr(shape->colour), sizeof in.colour);
                std::memcpy(in.size, glm::value_ptr(shape->size), sizeof in.size);
                meshes_[kind].batch.push_back(in);
            }
            if (!o.CompareTag("Heart"))
                return;
            // The creature's footprint: the bounds of its shapes, on the level of its lowest.
            engine::Vec3 lo(std::numeric_limits<float>::max()), hi(-lo);
            EachActive(o, [&](engine::GameObject& part) {
                const auto* shape = part.GetComponent<engine::MeshShape>();
                if (!shape || !shape->enabled)
                    return;
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vec3 local((corner & 1 ? 0.5f : -0.5f) * shape->size.x,
                                             (corner & 2 ? 0.5f : -0.5f) * shape->size.y,
                                             (corner & 4 ? 0.5f : -0.5f) * shape->size.z);
                    const engine::Vec3 p = part.transform().TransformPoint(local);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            });
            if (lo.x > hi.x)
                return;
            blobs_.push_back({{(lo.x + hi.x) / 2, lo.y + 0.01f, (lo.z + hi.z) / 2},
                              {(hi.x - lo.x) * 0.6f + 0.1f, (hi.z - lo.z) * 0.6f + 0.1f}});
        });

    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    shapes_.Use();
    glUniformMatrix4fv(shapes_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(shapes_.Uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
    for (Shape& s : meshes_) {
        if (s.batch.empty())
            continue;
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.batch.size() * sizeof(Instance)), s.batch.data(),
                     GL_STREAM_DRAW);
        glUniform1f(shapes_.Uniform("uCapsule"), s.capsule ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(s.batch.size()));
        ++calls;
    }

    if (!blobs_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        shadows_.Use();
        glUniformMatrix4fv(shadows_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glBindVertexArray(blobVao_);
        glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(blobs_.size() * sizeof(Blob)), blobs_.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(blobs_.size()));
        ++calls;
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    return calls;
}

} // namespace render
