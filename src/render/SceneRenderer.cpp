#include "render/SceneRenderer.h"

#include "engine/MeshShape.h"
#include "render/ShapeMesh.h"

#include <glm/gtc/type_ptr.hpp>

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
uniform vec3 uLightColour;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 fragColour;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColour = vec4(vColour.rgb * uLightColour * (uAmbient + uDiffuse * diffuse), vColour.a);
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

void Attribute(GLuint index, int size, GLsizei stride, std::size_t offset, bool perInstance) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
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
    Attribute(0, 2, 8, 0, false);
    glGenBuffers(1, &blobInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
    Attribute(1, 3, sizeof(BlobShadow), offsetof(BlobShadow, centre), true);
    Attribute(2, 2, sizeof(BlobShadow), offsetof(BlobShadow, radius), true);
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

int SceneRenderer::Draw(const DrawList& list) {
    if (!list.camera)
        return 0;
    const engine::Mat4& viewProjection = list.viewProjection;
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    shapes_.Use();
    glUniformMatrix4fv(shapes_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    const engine::Light& light = list.light;
    const engine::Vec3 direction =
        glm::length(light.direction) > 0
            ? glm::normalize(light.direction)
            : glm::normalize(engine::Light().direction); // a light going nowhere
    glUniform3fv(shapes_.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(shapes_.Uniform("uLightColour"), 1, glm::value_ptr(light.colour));
    glUniform1f(shapes_.Uniform("uAmbient"), light.ambient);
    glUniform1f(shapes_.Uniform("uDiffuse"), light.diffuse);
    for (std::size_t kind = 0; kind < meshes_.size(); ++kind) {
        const Shape& s = meshes_[kind];
        const std::vector<ShapeInstance>& batch = list.shapes[kind];
        if (batch.empty())
            continue;
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(ShapeInstance)),
                     batch.data(), GL_STREAM_DRAW);
        glUniform1f(shapes_.Uniform("uCapsule"), s.capsule ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(batch.size()));
        ++calls;
    }

    if (!list.shadows.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        shadows_.Use();
        glUniformMatrix4fv(shadows_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glBindVertexArray(blobVao_);
        glBindBuffer(GL_ARRAY_BUFFER, blobInstances_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.shadows.size() * sizeof(BlobShadow)),
                     list.shadows.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(list.shadows.size()));
        ++calls;
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    return calls;
}

} // namespace render
