#pragma once
// A file of the fur tool that cannot be read or used; the message names the file (and the
// line or field) and what is wrong with it.
#include <stdexcept>

namespace FurFactory {

class FurFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace FurFactory
