#pragma once
// The debug log: lines kept for tests to read back, optionally echoed to stderr.
#include <string>
#include <vector>

namespace engine {

class DebugLog {
  public:
    void Log(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }
    bool echo = false;

  private:
    std::vector<std::string> lines_;
};

} // namespace engine
