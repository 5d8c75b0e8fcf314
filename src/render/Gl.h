#pragma once
// The OpenGL entry points: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) on the web.
// Only calls that both have are used.
#if defined(__EMSCRIPTEN__) || defined(CHIMERA_GLES)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
