#include "engine/DebugLog.h"

#include <cstdio>

namespace engine {

void DebugLog::Log(const std::string& line) {
    lines_.push_back(line);
    if (echo)
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool DebugLog::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
