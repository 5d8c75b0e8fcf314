#pragma once
// The pictures of the user interface: every PNG under the content folder, read with stb_image
// into the atlas and named by its path there without the extension, the way item types and
// skills name them (content/icons/items/claw_basic.png is "icons/items/claw_basic").
#include "render/Atlas.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace render {

class Pictures {
  public:
    // A picture that cannot be read, or does not fit, is left out and named to `warn`.
    Pictures(const std::filesystem::path& folder, Atlas& atlas,
             const std::function<void(const std::string&)>& warn);

    const UvRect* Find(const std::string& name) const;
    std::size_t size() const { return uv_.size(); }

  private:
    std::map<std::string, UvRect> uv_;
};

} // namespace render
