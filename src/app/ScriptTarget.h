#pragma once
// What a script line points at, as a person would find it on the screen:
//   Island/Rings, Deck/Card[2]   a path of names from a root object among active objects,
//                                Name[k] being the k-th active child of that name
//   /Island                      a leading slash starts the path at the root objects
//   Rings                        a bare name, any active object of that name
//   "Play"                       the active element whose label reads Play (for a button's
//                                caption, the button)
//   540,960                      a screen pixel, x right and y up from the bottom left
#include "engine/Math.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// A target that cannot be used as the line wants; the message says what was found instead.
class TargetNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScriptTarget {
  public:
    // Throws std::invalid_argument with the problem when the text is no target.
    static ScriptTarget Parse(std::string_view text);

    // Every active object the target stands for; a screen pixel stands for the topmost
    // user-interface element there, if any.
    std::vector<engine::GameObject*> Find(engine::Engine& engine) const;
    // The one object; TargetNotFound when there is none or more than one.
    engine::GameObject& FindOne(engine::Engine& engine) const;
    // Where a finger touches the target: a screen pixel as it is, a user-interface element at
    // its rectangle's centre, a scene object where the main camera shows it. TargetNotFound
    // when that is nowhere on the screen.
    engine::Vec2 ScreenPoint(engine::Engine& engine) const;
    // The label of the target: its own text, else the first among its active children.
    std::string Text(engine::Engine& engine) const;

    // As written in the script.
    const std::string& written() const { return written_; }

  private:
    enum class Kind { Path, BareName, Label, Point };
    struct Step {
        std::string name;
        std::optional<int> index;
    };

    // The active objects of `among` that a step names.
    static std::vector<engine::GameObject*> Pick(const std::vector<engine::GameObject*>& among,
                                                 const Step& step);
    // "no active object X" or "3 active objects X": why FindOne did not find one.
    std::string Describe(std::size_t found) const;

    Kind kind_ = Kind::BareName;
    std::vector<Step> path_; // Path and BareName
    std::string label_;
    engine::Vec2 point_{0, 0};
    std::string written_;
};
