#pragma once
// Submits the scene's hair cards and particles of a draw list to OpenGL: the hair solid, the
// particles soft discs blended over the shapes, hidden behind them but not hiding each
// other; one draw call for all hair and one for all particles.
#include "render/DrawList.h"
#include "render/ShaderProgram.h"

namespace render {

class ParticleRenderer {
  public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Returns the draw calls made.
    int Draw(const DrawList& list);

  private:
    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
};

} // namespace render
