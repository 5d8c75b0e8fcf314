#pragma once
// Base of the authored, read-only data assets (loaded from content/ or made by tests).
#include <memory>
#include <string>

namespace engine {

struct Asset {
    virtual ~Asset() = default;
    std::string name; // the asset's own name
    std::string path; // the document it came from, for messages; empty when made in code
};

template <class T> using AssetRef = std::shared_ptr<const T>;

} // namespace engine
