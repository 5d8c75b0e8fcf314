#pragma once
// A failure of the renderer: a shader that does not build, a font or screenshot file that
// cannot be read or written.
#include <stdexcept>

namespace render {

class RenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace render
