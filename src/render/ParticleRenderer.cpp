/*
 * Draws the hair and particle vertices of a draw list with one shader program, one vertex layout
 * and one buffer that is refilled for each batch. The constructor records the layout once, and
 * Draw then sets the blending and depth state, uploads each batch that has vertices and draws it.
 * A current OpenGL context is needed from construction to destruction.
 */
#include "render/ParticleRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace render {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Opaque out to half the radius, then fading to nothing at 1: a distance of 0.75 gives an edge of
// 0.5. Discarded fragments write no depth, so the empty corners of a square hide nothing.
const char* const kFragment = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (edge <= 0.0)
        discard;
    fragColour = vec4(vColour.rgb, vColour.a * edge);
}
)";

} // namespace

ParticleRenderer::ParticleRenderer() : program_("particles", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    // The vertex array remembers the buffer and format of each attribute, so Draw need not set
    // them again. The indices 0 to 2 match the locations in the vertex shader.
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, colour)));
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

int ParticleRenderer::Draw(const DrawList& list) {
    if (!list.camera || (list.particles.empty() && list.hair.empty()))
        return 0;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // a card shows both its faces
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(list.viewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    int calls = 0;
    // Hair first, hiding what lies behind it; then the particles, which hide nothing.
    for (const auto* batch : {&list.hair, &list.particles}) {
        if (batch->empty())
            continue;
        glDepthMask(batch == &list.hair ? GL_TRUE : GL_FALSE);
        // Gives the buffer new storage each time, so the second batch does not disturb the data of
        // the first draw.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch->size() * sizeof(ParticleVertex)),
                     batch->data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch->size()));
        ++calls;
    }
    glBindVertexArray(0);
    // Depth writes go back on because clearing the depth buffer obeys this mask as well.
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace render
