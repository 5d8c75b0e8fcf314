#pragma once
// The debug log: the latest lines, each with its level, kept in a ring of bounded size so
// that a long session does not grow without end, and optionally echoed to stderr.
//
// Every line begins with who wrote it, then a colon: "Source: what happened". The source is
// the class that writes the line (a component type, or a part of the engine such as
// "Engine" or "Ui"), with the object's name in quotes after it where several objects could
// write the same line: "BodyPart 'Left Leg': item 'fin' is not in the catalogue".
#include "engine/Event.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class DebugLog {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    static constexpr std::size_t kDefaultCapacity = 2000;

    // An info line.
    void Log(const std::string& text) { Write(LogLevel::Info, text); }
    // Something is wrong but the game copes (authored data left out, a service missing).
    void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    // Something failed: progress not saved, a component threw, a scene did not load.
    void Error(const std::string& text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, const std::string& text);

    // The kept lines, oldest first.
    const std::deque<Line>& entries() const { return lines_; }
    // Their texts, oldest first.
    std::vector<std::string> lines() const;
    bool Contains(const std::string& fragment) const;
    // Lines written since the start or the last Clear, including those the ring let go.
    std::uint64_t writtenCount() const { return written_; }
    void Clear();

    // How many lines are kept; at least one.
    std::size_t capacity() const { return capacity_; }
    void SetCapacity(std::size_t lines);

    // A line as it is shown: "error: Source: ...", "warning: Source: ...", info as written.
    static std::string Format(const Line& line);

    bool echo = false;
    // Called with every line as it is written, before it joins the ring.
    Event<const Line&> onLine;

  private:
    std::deque<Line> lines_;
    std::size_t capacity_ = kDefaultCapacity;
    std::uint64_t written_ = 0;
};

} // namespace engine
