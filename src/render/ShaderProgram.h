#pragma once
// One GLSL program from one source per stage; the version line is added for the target, so
// the same text builds for OpenGL 3.3 core and OpenGL ES 3.0.
#include "render/Gl.h"

#include <string>

namespace render {

class ShaderProgram {
  public:
    // Throws RenderError naming the program and the compiler's message.
    ShaderProgram(const std::string& name, const char* vertex, const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

    // The first lines of every shader for the current context: OpenGL 3.3 core or ES 3.0.
    static const char* Preamble();

  private:
    GLuint id_ = 0;
};

} // namespace render
