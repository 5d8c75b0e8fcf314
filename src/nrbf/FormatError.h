#pragma once
// The one error the reader raises: the stream is not a well-formed graph. It names the
// byte offset at which reading stopped and what was expected there.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, const std::string& what)
        : std::runtime_error("at byte " + std::to_string(offset) + ": " + what), offset_(offset) {}
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

} // namespace nrbf
