#pragma once
// A play script: what a person does in the game and what they expect to see, one line each,
// read whole before anything runs. `#` starts a comment. See ScriptRunner for what each
// line does.
#include "app/ScriptTarget.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A script that cannot be read or does not parse: "FILE:LINE: problem".
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class ScriptVerb {
    Wait,
    UntilScene,
    UntilActive,
    Tap,
    Hold,
    Swipe,
    Pinch,
    Click,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectCount,
    ExpectLog,
    ExpectSave,
    Screenshot,
};

// A scene by build index or by name.
struct SceneRef {
    std::optional<int> index;
    std::string name;
};

struct ScriptLine {
    static constexpr double kUntilLimit = 30;    // seconds of game time an until line waits
    static constexpr double kLongestPlay = 3600; // seconds one line may play at most
    static constexpr double kSwipePixels = 300;
    static constexpr double kPinchPixels = 300;

    int number = 0;   // from 1
    std::string text; // as written, without its comment
    ScriptVerb verb = ScriptVerb::Wait;
    std::optional<ScriptTarget> target;
    SceneRef scene;
    double seconds = 0;                   // wait, hold; the limit of until
    double pixels = 0;                    // swipe, pinch
    engine::Vec2 direction;               // swipe: a unit step on screen, y up
    bool outward = false;                 // pinch out
    int count = 0;                        // expect count
    std::string expected;                 // expect text, expect log
    nlohmann::json::json_pointer pointer; // expect save
    nlohmann::json value;                 // expect save
    std::string path;                     // screenshot
};

struct Script {
    std::string file; // as named on the command line, for messages
    std::vector<ScriptLine> lines;

    // Throws ScriptError naming the first line that does not parse.
    static Script Parse(const std::string& file, std::string_view text);
    // Reads and parses a script file; ScriptError when it cannot be read.
    static Script Load(const std::filesystem::path& file);
};
