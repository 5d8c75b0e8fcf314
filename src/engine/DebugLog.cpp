/*
 * Formats, announces and stores each line in a bounded queue. Writing sends a line to stderr if
 * asked, then to listeners, then into the queue, dropping the oldest when over capacity.
 */
#include "engine/DebugLog.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void DebugLog::Write(LogLevel level, const std::string& text) {
    Line line{level, text};
    ++written_;
    if (echo)
        std::fprintf(stderr, "%s\n", Format(line).c_str());
    // Must precede the move below, which empties line. A listener that logs here gets its own line
    // stored ahead of this one.
    onLine.Invoke(line);
    lines_.push_back(std::move(line));
    if (lines_.size() > capacity_)
        lines_.pop_front();
}

std::vector<std::string> DebugLog::lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const Line& l : lines_)
        out.push_back(l.text);
    return out;
}

bool DebugLog::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void DebugLog::Clear() {
    lines_.clear();
    // Capacity, echo and listeners are kept.
    written_ = 0;
}

void DebugLog::SetCapacity(std::size_t lines) {
    // Zero becomes 1, so the newest line is always kept.
    capacity_ = std::max<std::size_t>(1, lines);
    while (lines_.size() > capacity_)
        lines_.pop_front();
}

std::string DebugLog::Format(const Line& line) {
    switch (line.level) {
    case LogLevel::Warning:
        return "warning: " + line.text;
    case LogLevel::Error:
        return "error: " + line.text;
    // Info leaves the switch and is returned without a prefix.
    case LogLevel::Info:
        break;
    }
    return line.text;
}

} // namespace engine
