#pragma once
// Plays a Script against the running game, from whatever frame it is at:
//   wait S                          plays S seconds
//   until scene N | until active TARGET [within S]
//                                   plays until it holds, 30 s unless given, else fails
//   tap TARGET                      a finger down for one frame, up the next
//   hold TARGET S                   down, still for S seconds, up
//   swipe TARGET left|right|up|down [PIXELS]
//                                   down, moving over several frames (300 px), up
//   pinch in|out [PIXELS]           two fingers about the screen's centre moving together
//                                   or apart (300 px)
//   click TARGET                    the left mouse button down and up at the target
//   expect scene N                  N a build index or a scene's name
//   expect active|inactive TARGET   absent counts as inactive
//   expect text TARGET "TEXT"       the target's label
//   expect count TARGET N           how many active objects the target stands for
//   expect log "TEXT"               a debug-log line so far contains TEXT
//   expect save POINTER VALUE       JSON pointer into the save file as `chimera save dump`
//                                   prints it, VALUE as JSON
//   screenshot PATH                 a picture of the screen (needs a stepper that draws)
// Seconds are of game time (the game never changes its time scale), at most 3600 a line.
#include "app/Script.h"
#include "app/ScriptStepper.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

struct ScriptOutcome {
    bool held = true;
    // For a line that did not hold: "FILE:LINE: expected ..., found ...".
    std::string message;
};

class ScriptRunner {
  public:
    ScriptRunner(const Script& script, ScriptStepper& stepper);

    // Each line with the game time, and each scene entered, as the script runs.
    std::ostream* trace = nullptr;
    // The save file that `expect save` reads; by default the root's save file.
    std::function<std::filesystem::path()> saveFile;

    // Runs the lines in order and stops at the first that does not hold.
    ScriptOutcome Run();

  private:
    void Do(const ScriptLine& line);
    std::string Expected(const ScriptLine& line) const;

    // One frame; throws when the game can run no more.
    void Frame();
    // Whole frames until `seconds` have passed.
    void Play(double seconds);
    // Plays until `holds` is true or `limit` seconds have passed; false then.
    template <class F> bool PlayUntil(double limit, const F& holds);

    void Tap(engine::Vec2 at);
    void Hold(engine::Vec2 at, double seconds);
    void Swipe(engine::Vec2 from, engine::Vec2 to);
    void Pinch(bool outward, double pixels);
    void Click(engine::Vec2 at);

    bool IsScene(const SceneRef& scene) const;
    std::string SceneShown(int index) const;
    std::string SceneShown(const SceneRef& scene) const;
    nlohmann::json SaveValue(const ScriptLine& line) const;

    const Script& script_;
    ScriptStepper& stepper_;
    engine::Engine& engine_;
    int tracedScene_;
};
