#pragma once
// The saved records keep the runtime's null-ability: a class-typed member or list element
// is a std::shared_ptr (null = missing, shared = one object), a list may be missing as a
// whole, and so may a string.
#include <optional>
#include <string>
#include <vector>

template <class T> using NullableList = std::optional<std::vector<T>>;
using NullableString = std::optional<std::string>;
