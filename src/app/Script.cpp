/*
 * Turns the text of a play script into ScriptLine records. Load reads the bytes and passes them to
 * Parse, which strips each line and gives it to ParseLine; the first word picks the verb, and the
 * helpers take the arguments off either end of what remains. The helpers report a problem as
 * std::invalid_argument without a position, and Parse adds the file and line number as it turns it
 * into a ScriptError.
 */
#include "app/Script.h"

#include "app/ScriptSyntax.h"
#include "engine/PersistentStore.h"

#include <sstream>

using namespace ScriptSyntax;

namespace {

// Quotes force a name: 3 is build index 3, but "3" in quotes is a scene named 3. An unquoted word
// with any non-digit in it, such as Level2, is a name too.
SceneRef ParseScene(const std::string& text) {
    if (text.empty())
        throw std::invalid_argument("missing scene (a build index or a name)");
    SceneRef scene;
    if (IsQuoted(text))
        scene.name = Unquote(text);
    else if (text.find_first_not_of("0123456789") == std::string::npos)
        scene.index = Count(text, "a build index");
    else
        scene.name = text;
    return scene;
}

// Seconds of play a line asks for; a script plays them frame by frame, so an hour is the most,
// where a mistyped exponent would otherwise run on for ever.
double Seconds(std::string_view word, const char* what) {
    // Number has already refused negative and non-finite values, so only the upper bound is left
    // to check.
    const double seconds = Number(word, what);
    if (seconds > ScriptLine::kLongestPlay)
        throw std::invalid_argument(std::string("expected ") + what + " of at most " +
                                    std::to_string(int(ScriptLine::kLongestPlay)) + ", not '" +
                                    std::string(word) + "'");
    return seconds;
}

// Takes a trailing "within S" off an until line.
double TakeLimit(std::string& rest) {
    // Works on a copy so that a line without a limit keeps its whole text. "Door within 5" gives
    // up 5 and then within, leaving "Door" and returning 5; plain "Door" stays as it is and gets
    // the default of 30.
    std::string copy = rest;
    const std::string seconds = TakeLast(copy);
    // Without this check "Door within" would be read as a target with the default limit, since the
    // word before the last is not "within".
    if (seconds == "within")
        throw std::invalid_argument("within needs a number of seconds");
    if (TakeLast(copy) != "within")
        return ScriptLine::kUntilLimit;
    rest = copy;
    return Seconds(seconds, "seconds after within");
}

void NoMore(const std::string& rest, const std::string& verb) {
    if (!rest.empty())
        throw std::invalid_argument("unexpected '" + rest + "' after " + verb);
}

ScriptTarget Target(const std::string& text) {
    return ScriptTarget::Parse(text);
}

// Where a target is followed by another argument, that argument is taken off the end first and
// everything left, blanks included, becomes the target. An empty remainder then means that one of
// the two is missing.
void ParseExpect(ScriptLine& l, std::string rest) {
    const std::string what = TakeFirst(rest);
    if (what == "scene") {
        l.verb = ScriptVerb::ExpectScene;
        l.scene = ParseScene(rest);
    } else if (what == "active" || what == "inactive") {
        l.verb = what == "active" ? ScriptVerb::ExpectActive : ScriptVerb::ExpectInactive;
        l.target = Target(rest);
    } else if (what == "text") {
        l.verb = ScriptVerb::ExpectText;
        const std::string quoted = TakeLast(rest);
        if (!IsQuoted(quoted) || rest.empty())
            throw std::invalid_argument("expected: expect text TARGET \"TEXT\"");
        l.expected = Unquote(quoted);
        l.target = Target(rest);
    } else if (what == "count") {
        l.verb = ScriptVerb::ExpectCount;
        const std::string n = TakeLast(rest);
        if (rest.empty())
            throw std::invalid_argument("expected: expect count TARGET N");
        l.count = Count(n, "a count");
        l.target = Target(rest);
    } else if (what == "log") {
        l.verb = ScriptVerb::ExpectLog;
        // Unquote accepts exactly one quoted string, so unquoted text or words after the closing
        // quote are refused here.
        l.expected = Unquote(rest);
    } else if (what == "save") {
        l.verb = ScriptVerb::ExpectSave;
        // The pointer ends at the first blank, and the whole remainder is the value, so JSON with
        // blanks in it needs no quoting.
        const std::string pointer = TakeFirst(rest);
        if (pointer.empty() || rest.empty())
            throw std::invalid_argument("expected: expect save POINTER VALUE");
        try {
            l.pointer = nlohmann::json::json_pointer(pointer);
        } catch (const nlohmann::json::exception&) {
            throw std::invalid_argument("'" + pointer + "' is not a JSON pointer (like /a/0/b)");
        }
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next check turns into a script error.
        l.value = nlohmann::json::parse(rest, nullptr, false);
        if (l.value.is_discarded())
            throw std::invalid_argument("'" + rest + "' is not a JSON value");
    } else {
        throw std::invalid_argument("unknown expectation '" + what +
                                    "' (scene, active, inactive, text, count, log or save)");
    }
}

ScriptLine ParseLine(int number, const std::string& text) {
    ScriptLine l;
    l.number = number;
    l.text = text;
    std::string rest = text;
    const std::string verb = TakeFirst(rest);
    if (verb == "wait") {
        l.verb = ScriptVerb::Wait;
        // A bare "wait" yields an empty word here, which Number refuses.
        l.seconds = Seconds(TakeFirst(rest), "seconds");
        NoMore(rest, "wait S");
    } else if (verb == "until") {
        const std::string what = TakeFirst(rest);
        // The limit has to come off before the scene or target is parsed, or "within 5" would
        // become part of its name.
        l.seconds = TakeLimit(rest);
        if (what == "scene") {
            l.verb = ScriptVerb::UntilScene;
            l.scene = ParseScene(rest);
        } else if (what == "active") {
            l.verb = ScriptVerb::UntilActive;
            l.target = Target(rest);
        } else {
            throw std::invalid_argument("expected: until scene N or until active TARGET");
        }
    } else if (verb == "tap" || verb == "click") {
        l.verb = verb == "tap" ? ScriptVerb::Tap : ScriptVerb::Click;
        l.target = Target(rest);
    } else if (verb == "hold") {
        l.verb = ScriptVerb::Hold;
        const std::string seconds = TakeLast(rest);
        if (rest.empty())
            throw std::invalid_argument("expected: hold TARGET S");
        l.seconds = Seconds(seconds, "seconds to hold");
        l.target = Target(rest);
    } else if (verb == "swipe") {
        l.verb = ScriptVerb::Swipe;
        std::string way = TakeLast(rest);
        l.pixels = ScriptLine::kSwipePixels;
        // The distance is optional, so the last word decides. In "swipe Map left 120" it is 120,
        // and the direction is the word before it; in "swipe Map left" it is the direction, and
        // the default of 300 stands. A distance like 1e2 contains a letter, so it is taken for a
        // direction and refused.
        if (!way.empty() && way.find_first_not_of("0123456789.") == std::string::npos) {
            l.pixels = Number(way, "pixels");
            way = TakeLast(rest);
        }
        if (way == "left")
            l.direction = {-1, 0};
        else if (way == "right")
            l.direction = {1, 0};
        else if (way == "up")
            l.direction = {0, 1};
        else if (way == "down")
            l.direction = {0, -1};
        else
            throw std::invalid_argument("expected: swipe TARGET left|right|up|down [PIXELS]");
        l.target = Target(rest);
    } else if (verb == "pinch") {
        l.verb = ScriptVerb::Pinch;
        const std::string way = TakeFirst(rest);
        if (way != "in" && way != "out")
            throw std::invalid_argument("expected: pinch in|out [PIXELS]");
        l.outward = way == "out";
        l.pixels = rest.empty() ? ScriptLine::kPinchPixels : Number(TakeFirst(rest), "pixels");
        NoMore(rest, "pinch in|out [PIXELS]");
    } else if (verb == "expect") {
        ParseExpect(l, rest);
    } else if (verb == "screenshot") {
        l.verb = ScriptVerb::Screenshot;
        // An unquoted path is the whole remainder, blanks included. A path with # in it needs
        // quotes, because StripComment would cut it there.
        l.path = IsQuoted(rest) ? Unquote(rest) : rest;
        if (l.path.empty())
            throw std::invalid_argument("expected: screenshot PATH");
    } else {
        throw std::invalid_argument("unknown command '" + verb +
                                    "' (wait, until, tap, hold, swipe, pinch, click, expect or "
                                    "screenshot)");
    }
    return l;
}

} // namespace

Script Script::Parse(const std::string& file, std::string_view text) {
    Script script;
    script.file = file;
    std::istringstream in{std::string(text)};
    std::string raw;
    // Counts every raw line, blank and comment lines too, so that the numbers in messages match
    // the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        // StripComment also trims a trailing carriage return, so files with Windows line ends
        // parse the same.
        const std::string line = StripComment(raw);
        if (line.empty())
            continue;
        try {
            script.lines.push_back(ParseLine(number, line));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(file + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

Script Script::Load(const std::filesystem::path& file) {
    // Read as the save is: a FIFO or device is refused instead of waited on for ever.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::PersistentStore::ReadFile(file);
    } catch (const engine::StoreError&) {
        throw ScriptError(file.string() + ": cannot read the script");
    }
    // The view points into bytes, which stays alive for the whole call; Parse copies the text into
    // its own stream.
    return Parse(file.string(),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
