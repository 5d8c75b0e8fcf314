#pragma once
// Named triggers for the animations of an object. The animations themselves are the
// renderer's; the engine records which triggers were set, in order, so logic and tests can ask.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
  public:
    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    // The trigger set last; empty before the first.
    const std::string& lastTrigger() const {
        static const std::string none;
        return triggers_.empty() ? none : triggers_.back();
    }
    // Every trigger set so far, oldest first.
    const std::vector<std::string>& triggers() const { return triggers_; }

  private:
    std::vector<std::string> triggers_;
};

} // namespace engine
