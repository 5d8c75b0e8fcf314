#pragma once
// The command line of `chimera`: global options, then a command and its arguments.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
    std::string command = "run";   // run, script, save, fur, check-content, help, version
    std::vector<std::string> args; // the command's own arguments
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<double> seconds; // run: stop after this much real time
    bool quiet = false;            // run: do not echo the debug log
    bool trace = false;            // script: print each line as it runs
    bool adFree = false;           // run: an ad-free user: no interstitials
    bool editor = false;           // run as the authoring editor: the builder reads the mouse
};

// A command line that cannot be run; the message is shown as it is.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, char** argv);
extern const char* const kUsage;
