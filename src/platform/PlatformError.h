#pragma once
// A failure of the window, the GL context or the audio device, with SDL's own reason.
#include <stdexcept>

namespace platform {

class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No display to open a window on (no X server or Wayland compositor reachable).
class NoDisplayError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

} // namespace platform
