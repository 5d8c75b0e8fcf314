/*
 * Turns two GLSL sources into a linked GL program, or throws RenderError with the driver's log.
 * Each stage is compiled with the preamble in front of it, then both are attached and linked. A GL
 * context must be current from construction to destruction, because the preamble and the ids come
 * from it. A failed build deletes its shaders or program before it throws.
 */
#include "render/ShaderProgram.h"

#include "render/RenderError.h"

#include <cstring>
#include <vector>

namespace render {

// GLSL wants the #version line first, so the sources passed in must not carry one of their own.
const char* ShaderProgram::Preamble() {
    static const char* const kEs = "#version 300 es\nprecision highp float;\n";
#if defined(__EMSCRIPTEN__) || defined(CHIMERA_GLES)
    return kEs;
#else
    // The desktop's OpenGL also makes OpenGL ES contexts; the current one decides.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // ES contexts report a string such as "OpenGL ES 3.0 ...", while desktop ones start with the
    // number, so nine characters decide.
    if (version && std::strncmp(version, "OpenGL ES", 9) == 0)
        return kEs;
    return "#version 330 core\n";
#endif
}

namespace {

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log; one zero byte
    // then still makes an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    for (char& c : s)
        if (c == '\n')
            c = ' ';
    return s;
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {ShaderProgram::Preamble(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string message = Log(s, false);
        glDeleteShader(s);
        throw RenderError("shader '" + name + "' (" +
                          (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          ") does not compile: " + message);
    }
    return s;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A deleted shader that is still attached is only marked, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string message = Log(id_, true);
        // The destructor does not run for a constructor that throws, so the program must be
        // deleted here.
        glDeleteProgram(id_);
        throw RenderError("shader '" + name + "' does not link: " + message);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(id_);
}

} // namespace render
