#pragma once
// The command line of `chimera`: global options, then a command and its arguments.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
    std::string command = "window"; // window, headless, script, autoplay, save, fur,
                                    // check-content, help, version
    std::vector<std::string> args;  // the command's own arguments
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<double> seconds; // window, headless: stop after this much real time
    bool quiet = false;            // window, headless: do not echo the debug log
    bool trace = false;            // script: print each line as it runs
    bool adFree = false;           // window, headless: an ad-free user: no interstitials
    // As the authoring editor: the mouse stays a mouse (not finger 0), and the builder reads it.
    bool editor = false;
    // --- autoplay: stop after this many rooms or runs; a memory line every rssEvery rooms
    std::optional<int> rooms;
    std::optional<int> runs;
    std::optional<int> rssEvery;
    bool report = false; // a table over the runs at the end
    // The inventory goes back to what the save held at the start after each run, so that a
    // long soak measures what rooms leave behind rather than the items they bank.
    bool holdInventory = false;
    // --- the window
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::optional<std::string> screenshot;
    double screenshotAfter = 0;        // seconds of game time
    std::optional<std::string> script; // a script to play in the window
};

// A command line that cannot be run; the message is shown as it is.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, char** argv);
extern const char* const kUsage;
