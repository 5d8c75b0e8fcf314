#pragma once
// An operation that a kind of object does not offer (a heal card cannot be copied).
#include <stdexcept>

class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};
