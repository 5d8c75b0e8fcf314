/*
 * Uploads the user interface triangles of a draw list and draws them with one call, blended in
 * list order. The constructor builds the program and a vertex array describing UiVertex; Draw
 * refills the buffer each time and sets the state it needs. The atlas is held by reference, so it
 * must outlive the renderer.
 */
#include "render/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

// There is no version line here because ShaderProgram puts it in front. The attribute locations
// must match those set up in the constructor.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
uniform float uVScale;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = vec2(aUv.x, aUv.y * uVScale);
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    fragColour = texture(uAtlas, vUv) * vColour;
}
)";

} // namespace

UiRenderer::UiRenderer(const Atlas& atlas)
    : atlas_(atlas), program_("user interface", kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Each glVertexAttribPointer call records the buffer bound at that moment in the vertex array,
    // so this bind must come first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

int UiRenderer::Draw(const DrawList& list, engine::Vec2 viewport) {
    if (list.ui.empty() || !(viewport.x > 0 && viewport.y > 0))
        return 0;
    // With no depth test, later triangles cover earlier ones. Depth testing stays off and blending
    // on afterwards, so code that draws next must set its own state.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // One unit is one pixel, with the origin at the bottom left and y up.
    const engine::Mat4 projection = glm::ortho(0.0f, viewport.x, 0.0f, viewport.y, -1.0f, 1.0f);
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1f(program_.Uniform("uVScale"), atlas_.vScale());
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so the upload needs it bound
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.ui.size() * sizeof(UiVertex)), list.ui.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(list.ui.size()));
    glBindVertexArray(0);
    return 1;
}

} // namespace render
