/*
 * Turns the command line into an Options value or throws a UsageError whose text is ready to show.
 * ParseOptions walks the arguments once from left to right, handing values to the small Parse
 * helpers, which refuse anything but a complete and in-range value. Rules that involve several
 * options are checked only after the walk, so the order in which those options were typed does not
 * matter to them.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

// The extern declaration in the header gives this const external linkage; without it other files
// could not link to it. The default size quoted in the text repeats width and height in Options,
// so the two must change together.
const char* const kUsage =
    "usage: chimera [OPTIONS] [COMMAND]\n"
    "\n"
    "Commands:\n"
    "  (none)                  play the game in a window\n"
    "  headless                play the game without a window, printing its log\n"
    "  script FILE             play a script headless and check what it expects\n"
    "  autoplay                a bot plays headless by touches from the save in the data\n"
    "                          folder (or a first start), each run a game of its own until\n"
    "                          a battle is lost or every boss is beaten: one line per run;\n"
    "                          exit 1 on an error in the game's log or when it is stuck\n"
    "  save dump FILE          print a save file as canonical JSON\n"
    "  save pack IN.json OUT   write canonical JSON as a save file\n"
    "  check-content           load every content document and report the faulty ones\n"
    "  fur MESH.obj STROKES.json OUT.obj\n"
    "                          paint fur strokes onto a mesh and write the hair cards\n"
    "\n"
    "Options:\n"
    "  --seed N          seed of the shared random generator\n"
    "  --data-dir DIR    folder of the save file (default $XDG_DATA_HOME/chimera)\n"
    "  --content DIR     folder of the game's content documents\n"
    "  --seconds S       stop after S seconds\n"
    "  --quiet           do not print the debug log\n"
    "  --size WxH        window: its size in pixels (default 540x960)\n"
    "  --fullscreen      window: fill the screen\n"
    "  --screenshot PATH window: write the window as a PNG and stop; frames then step\n"
    "                    1/60 s of game time each, as fast as they draw\n"
    "  --after S         window: take the screenshot after S seconds of game time\n"
    "  --script FILE     window: play a script in the window (as chimera script FILE),\n"
    "                    at 1/60 s of game time a frame; its screenshot lines work\n"
    "  --trace           script: print each line with the game time, and the log;\n"
    "                    autoplay: each touch, and the log\n"
    "  --runs K          autoplay: stop after K runs, run k with seed N+k-1 (default 1\n"
    "                    without --rooms)\n"
    "  --rooms N         autoplay: stop after N rooms\n"
    "  --rss-every K     autoplay: print \"rooms K: rss N KiB\" every K rooms\n"
    "  --report          autoplay: a table over the runs at the end\n"
    "  --hold-inventory  autoplay: after each run the inventory is again the one the\n"
    "                    save held at the start (memory soaks at steady progress)\n"
    "  --ad-free         play as an ad-free user (no interstitials)\n"
    "  --editor          as the authoring editor: the mouse is a mouse, not a finger,\n"
    "                    and the builder and room objects take mouse clicks\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

namespace {

// The whole text has to be the number: "12x" stops at the x, before the end, and is refused.
// from_chars takes no minus sign for an unsigned type and reports a value past 2^64-1 as an error
// instead of wrapping it round.
std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError("chimera: --seed needs a whole number from 0 to 2^64-1, not '" + text +
                         "'");
    return value;
}

// The screenshot waits out --after frame by frame with nothing to stop it, hence an hour at most.
constexpr double kLongestAfter = 3600;

// A count such as --runs 200: a whole number from 1 to a billion.
int ParseCount(const std::string& text, const char* option) {
    // from_chars reports a number too big for int through ec, so the range test below only ever
    // judges a value that was really parsed.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 1000000000)
        throw UsageError(std::string("chimera: ") + option +
                         " needs a whole number from 1 to 1000000000, not '" + text + "'");
    return value;
}

// Accepts a finite number from 0 up to most. The default, HUGE_VAL, means no upper limit, and the
// message then mentions none; with 3600 it says "of at most 3600".
double ParseSeconds(const std::string& text, const char* option = "--seconds",
                    double most = HUGE_VAL) {
    try {
        // stod stops quietly at the first character it cannot use, so "5s" gives 5 with used at 1
        // against a size of 2, and is refused. It would also read "inf" and "nan", which isfinite
        // turns away.
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v) && v >= 0 && v <= most)
            return v;
    } catch (const std::exception&) {
    }
    // Reached both when stod throws, on text without a number or out of range, and when the value
    // fails the test, so either way the user sees the same message.
    const std::string limit = most == HUGE_VAL ? "" : " of at most " + std::to_string(int(most));
    throw UsageError(std::string("chimera: ") + option + " needs a number of seconds" + limit +
                     ", not '" + text + "'");
}

std::pair<int, int> ParseSize(const std::string& text) {
    // Splits at the first lower-case x: for "540x960" x is 3, the width is read from characters 0
    // to 2 and the height from 4 on. Each half must be used up entirely, so "540x960x2" fails at
    // its second x, and "x960" fails on its empty width.
    const std::size_t x = text.find('x');
    int w = 0, h = 0;
    if (x != std::string::npos) {
        auto [we, wc] = std::from_chars(text.data(), text.data() + x, w);
        auto [he, hc] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
        if (wc == std::errc() && hc == std::errc() && we == text.data() + x &&
            he == text.data() + text.size() && w >= 64 && h >= 64 && w <= 16384 && h <= 16384)
            return {w, h};
    }
    throw UsageError("chimera: --size needs WIDTHxHEIGHT in pixels, each from 64 to 16384, not '" +
                     text + "'");
}

} // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    bool haveCommand = false;
    // These two flags remember that an option was typed, which its value cannot tell: --after 0
    // and --size 540x960 leave the same numbers as the defaults.
    bool after = false;
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Once save or fur is seen, everything after it is passed on untouched, even --help or
        // --quiet. Global options therefore have to stand before these two commands.
        if (haveCommand && (o.command == "save" || o.command == "fur")) {
            o.args.push_back(a); // the tools read their own arguments
            continue;
        }
        // Takes the argument after the option and moves i on to it, so the loop does not read the
        // value again as an option. The value may itself begin with a dash.
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc)
                throw UsageError(std::string("chimera: ") + name + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            // Help and version return at once and skip the checks after the loop, so "--runs 3
            // --help" shows the help although --runs needs autoplay. A faulty argument further
            // left still throws first.
            o.command = "help";
            return o;
        } else if (a == "--version") {
            o.command = "version";
            return o;
        } else if (a == "--seed") {
            o.seed = ParseSeed(value("--seed"));
        } else if (a == "--data-dir") {
            o.dataDir = value("--data-dir");
        } else if (a == "--content") {
            o.contentDir = value("--content");
        } else if (a == "--seconds") {
            o.seconds = ParseSeconds(value("--seconds"));
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--size") {
            std::tie(o.width, o.height) = ParseSize(value("--size"));
            sized = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--editor") {
            o.editor = true;
        } else if (a == "--screenshot") {
            o.screenshot = value("--screenshot");
        } else if (a == "--after") {
            o.screenshotAfter = ParseSeconds(value("--after"), "--after", kLongestAfter);
            after = true;
        } else if (a == "--script") {
            o.script = value("--script");
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--runs") {
            o.runs = ParseCount(value("--runs"), "--runs");
        } else if (a == "--rooms") {
            o.rooms = ParseCount(value("--rooms"), "--rooms");
        } else if (a == "--rss-every") {
            o.rssEvery = ParseCount(value("--rss-every"), "--rss-every");
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--hold-inventory") {
            o.holdInventory = true;
        } else if (a == "--ad-free") {
            o.adFree = true;
        } else if (!a.empty() && a[0] == '-') {
            // Has to come after the known options, since it catches whatever else begins with a
            // dash, a lone "-" included.
            throw UsageError("chimera: unknown option '" + a + "' (try --help)");
        } else if (!haveCommand && (a == "headless" || a == "script" || a == "autoplay" ||
                                    a == "save" || a == "fur" || a == "check-content")) {
            // Only the first command word gets here. In "headless autoplay" the second word falls
            // through to the unknown command error, while after script it is taken as the file
            // name.
            o.command = a;
            haveCommand = true;
        } else if (haveCommand && o.command == "script") {
            if (!o.args.empty())
                throw UsageError("chimera: script takes one FILE, not also '" + a + "'");
            o.args.push_back(a);
        } else {
            throw UsageError("chimera: unknown command '" + a + "' (try --help)");
        }
    }
    // The loop already refuses a second file, so the count here is 0 or 1.
    if (o.command == "script" && o.args.size() != 1)
        throw UsageError("chimera: script needs a FILE to play (chimera script FILE)");
    // For the three counts this asks whether the option was given, not whether it is nonzero;
    // ParseCount lets no 0 through anyway.
    if (o.command != "autoplay" && (o.runs || o.rooms || o.rssEvery || o.report || o.holdInventory))
        throw UsageError("chimera: --runs, --rooms, --rss-every, --report and --hold-inventory "
                         "are for autoplay, "
                         "not '" +
                         o.command + "'");
    if (after && !o.screenshot)
        throw UsageError("chimera: --after needs --screenshot PATH");
    if (o.script && o.screenshot)
        throw UsageError("chimera: --script takes its screenshots with screenshot lines, not "
                         "--screenshot");
    // The command is still "window" when no command word was typed. That name is not itself
    // accepted as a word, so this is the only way to get the window.
    if (o.command != "window" && (o.screenshot || o.fullscreen || sized || o.script))
        throw UsageError("chimera: --size, --fullscreen, --screenshot and --script are "
                         "for the "
                         "window, "
                         "not '" +
                         o.command + "'");
    return o;
}
