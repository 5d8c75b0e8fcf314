/*
 * Plays parsed script lines against the engine through a stepper. Run gives each line to Do, which
 * returns when the line held and throws when it did not; Run then joins the text from Expected
 * with what was found into the one message. Waits, untils and gestures are built from Frame, which
 * steps the game and notices when it closes, while the expect lines look at the present state
 * without playing a frame.
 */
#include "app/ScriptRunner.h"

#include "app/SaveCommand.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Content.h"

#include <cstdio>

namespace {

// A line that did not hold; says what was found instead.
struct Found {
    // Completes the message after "found", as in "it active" or "the game closed".
    std::string what;
};

constexpr int kGestureFrames = 10; // frames a swipe or pinch moves over
constexpr double kPinchGap = 100;  // pixels between the fingers at their closest

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// Dumping as JSON escapes quotes and line breaks, so the text stays on one line in a message.
std::string Quoted(const std::string& s) {
    return nlohmann::json(s).dump();
}

} // namespace

// tracedScene_ starts as the scene already active, so the trace reports only later changes. It is
// read through engine_, which must therefore stay declared before it.
ScriptRunner::ScriptRunner(const Script& script, ScriptStepper& stepper)
    : script_(script), stepper_(stepper), engine_(stepper.engine()),
      tracedScene_(engine_.activeSceneIndex()) {
    // The game root is looked up at each call, so one that appears after construction is still
    // found. A caller may replace the function to read another file.
    saveFile = [] {
        PersistentData* data =
            GameManager::Instance ? GameManager::Instance->PersistentData.get() : nullptr;
        if (!data)
            throw Found{"no game root, so no save file"};
        return data->SavePath();
    };
}

ScriptOutcome ScriptRunner::Run() {
    for (const ScriptLine& line : script_.lines) {
        if (trace) {
            char time[32];
            std::snprintf(time, sizeof time, "%8.2f s  ", engine_.clock().time);
            *trace << time << script_.file << ":" << line.number << ": " << line.text << "\n";
        }
        std::string found;
        try {
            Do(line);
            // A line that held goes straight to the next one; the code below the handlers runs
            // only after a failure.
            continue;
        } catch (const Found& f) {
            found = f.what;
        } catch (const TargetNotFound& e) {
            found = e.what();
        } catch (const engine::ContentError&) {
            throw; // faulty content stops the game, as at start, whatever the line expected
        } catch (const std::exception& e) {
            found = std::string("an error: ") + e.what();
        }
        return {false, script_.file + ":" + std::to_string(line.number) + ": expected " +
                           Expected(line) + ", found " + found};
    }
    return {};
}

void ScriptRunner::Do(const ScriptLine& l) {
    // Null for verbs without a target. The cases that dereference it rely on the parser, which
    // sets a target for each of their verbs.
    const ScriptTarget* t = l.target ? &*l.target : nullptr;
    switch (l.verb) {
    case ScriptVerb::Wait:
        Play(l.seconds);
        return;
    case ScriptVerb::UntilScene:
        if (!PlayUntil(l.seconds, [&] { return IsScene(l.scene); }))
            throw Found{SceneShown(engine_.activeSceneIndex())};
        return;
    case ScriptVerb::UntilActive:
        // Only exactly one match ends the wait; several keep it going just as none does. No frame
        // runs between the last test and FindOne, so it sees the same state that failed.
        if (!PlayUntil(l.seconds, [&] { return t->Find(engine_).size() == 1; }))
            t->FindOne(engine_); // throws what is there instead
        return;
    case ScriptVerb::Tap:
        Tap(t->ScreenPoint(engine_));
        return;
    case ScriptVerb::Hold:
        Hold(t->ScreenPoint(engine_), l.seconds);
        return;
    case ScriptVerb::Swipe: {
        // The target is located once, before the press, so the gesture does not follow an object
        // that moves meanwhile.
        const engine::Vec2 from = t->ScreenPoint(engine_);
        const engine::Vec2 to = from + l.direction * static_cast<float>(l.pixels);
        const engine::Vec2 screen = engine_.screenSize;
        // Tested before the finger goes down, so a refused swipe leaves no touch behind. From x
        // 200, 300 pixels to the left would end at -100 and fails here.
        if (to.x < 0 || to.y < 0 || to.x > screen.x || to.y > screen.y)
            throw Found{"the swipe leaving the screen"};
        Swipe(from, to);
        return;
    }
    case ScriptVerb::Pinch:
        // The widest gap is the same for both directions: 300 pixels of movement plus the closest
        // gap of 100 needs a screen at least 400 wide. The fingers lie on a horizontal line, so
        // height does not matter.
        if (kPinchGap + l.pixels > engine_.screenSize.x)
            throw Found{"the fingers leaving the screen"};
        Pinch(l.outward, l.pixels);
        return;
    case ScriptVerb::Click:
        Click(t->ScreenPoint(engine_));
        return;
    case ScriptVerb::ExpectScene:
        if (!IsScene(l.scene))
            throw Found{SceneShown(engine_.activeSceneIndex())};
        return;
    case ScriptVerb::ExpectActive:
        t->FindOne(engine_);
        return;
    case ScriptVerb::ExpectInactive:
        if (const std::size_t n = t->Find(engine_).size(); n == 1)
            throw Found{"it active"};
        else if (n > 1)
            throw Found{std::to_string(n) + " of them active"};
        return;
    case ScriptVerb::ExpectText:
        if (const std::string text = t->Text(engine_); text != l.expected)
            throw Found{Quoted(text)};
        return;
    case ScriptVerb::ExpectCount:
        // The parser refuses negative counts, so the cast cannot turn one into a huge number.
        if (const std::size_t n = t->Find(engine_).size(); n != static_cast<std::size_t>(l.count))
            throw Found{std::to_string(n)};
        return;
    case ScriptVerb::ExpectLog:
        // Searches the lines the log holds now, including those from before this script line. An
        // empty text matches any line.
        for (const std::string& logged : engine_.log().lines())
            if (logged.find(l.expected) != std::string::npos)
                return;
        throw Found{"none among " + std::to_string(engine_.log().lines().size()) + " lines"};
    case ScriptVerb::ExpectSave:
        // Values are compared as JSON, not as text, so 1 equals 1.0 and the order of an object's
        // keys does not matter.
        if (const nlohmann::json value = SaveValue(l); value != l.value)
            throw Found{value.dump()};
        return;
    case ScriptVerb::Screenshot:
        try {
            stepper_.Screenshot(l.path);
        } catch (const std::runtime_error& e) {
            throw Found{std::string("no picture (") + e.what() + ")"};
        }
        return;
    }
}

// Gives the words after "expected" in a failure message. A new verb needs a case both here and in
// Do: without one in Do the line would do nothing and count as held.
std::string ScriptRunner::Expected(const ScriptLine& l) const {
    const std::string target = l.target ? l.target->written() : "";
    switch (l.verb) {
    case ScriptVerb::Wait:
        return "to play " + Seconds(l.seconds);
    case ScriptVerb::UntilScene:
        return SceneShown(l.scene) + " within " + Seconds(l.seconds);
    case ScriptVerb::UntilActive:
        return target + " active within " + Seconds(l.seconds);
    case ScriptVerb::Tap:
        return "to tap " + target;
    case ScriptVerb::Hold:
        return "to hold " + target;
    case ScriptVerb::Swipe:
        return "to swipe " + target;
    case ScriptVerb::Pinch:
        return std::string("to pinch ") + (l.outward ? "out" : "in");
    case ScriptVerb::Click:
        return "to click " + target;
    case ScriptVerb::ExpectScene:
        return SceneShown(l.scene);
    case ScriptVerb::ExpectActive:
        return target + " active";
    case ScriptVerb::ExpectInactive:
        return target + " inactive";
    case ScriptVerb::ExpectText:
        return target + " to read " + Quoted(l.expected);
    case ScriptVerb::ExpectCount:
        return std::to_string(l.count) + " of " + target;
    case ScriptVerb::ExpectLog:
        return "a log line with " + Quoted(l.expected);
    case ScriptVerb::ExpectSave:
        return "save " + l.pointer.to_string() + " to be " + l.value.dump();
    case ScriptVerb::Screenshot:
        return "a screenshot in " + l.path;
    }
    return "";
}

void ScriptRunner::Frame() {
    if (!stepper_.StepFrame())
        throw Found{"the game closed"};
    // Compared after the step, so a scene is traced with the clock of the frame that entered it. A
    // change there and back within one frame goes unseen.
    if (trace && engine_.activeSceneIndex() != tracedScene_) {
        tracedScene_ = engine_.activeSceneIndex();
        char time[32];
        std::snprintf(time, sizeof time, "%8.2f s  ", engine_.clock().time);
        *trace << time << SceneShown(tracedScene_) << "\n";
    }
}

// The 1e-9 absorbs rounding in the added frame times: when frames meant to make 1 s add up to
// 0.9999999999, the wait ends instead of playing one more. Zero seconds play no frame.
void ScriptRunner::Play(double seconds) {
    // Real time runs on while the game clock is paused, so a wait always ends.
    const double end = engine_.clock().realTime + seconds - 1e-9;
    while (engine_.clock().realTime < end)
        Frame();
}

// The condition is tested before the time, so one that already holds costs no frame, and one that
// comes true on the very last frame still counts. A limit of 0 tests it once.
template <class F> bool ScriptRunner::PlayUntil(double limit, const F& holds) {
    const double end = engine_.clock().realTime + limit - 1e-9;
    while (!holds()) {
        if (engine_.clock().realTime >= end)
            return false;
        Frame();
    }
    return true;
}

// The press gets a frame of its own, since a press and release fed before the same step would
// leave no frame with the finger down. The second frame lets the game handle the release before
// the next line.
void ScriptRunner::Tap(engine::Vec2 at) {
    stepper_.PressFinger(0, at);
    Frame();
    stepper_.ReleaseFinger(0);
    Frame();
}

void ScriptRunner::Hold(engine::Vec2 at, double seconds) {
    stepper_.PressFinger(0, at);
    Frame();
    // The press frame comes on top of the seconds, so holding for 0 s is the same as a tap.
    Play(seconds);
    stepper_.ReleaseFinger(0);
    Frame();
}

void ScriptRunner::Swipe(engine::Vec2 from, engine::Vec2 to) {
    stepper_.PressFinger(0, from);
    Frame();
    for (int i = 1; i <= kGestureFrames; ++i) {
        // Each position is worked out from the start point, not from the last one, so rounding
        // does not build up and the tenth step uses a factor of exactly 1. A 300-pixel swipe moves
        // 30 pixels a frame.
        stepper_.MoveFinger(0, from + (to - from) * (static_cast<float>(i) / kGestureFrames));
        Frame();
    }
    stepper_.ReleaseFinger(0);
    Frame();
}

void ScriptRunner::Pinch(bool outward, double pixels) {
    const engine::Vec2 centre = engine_.screenSize * 0.5f;
    // Half gaps, as each finger moves half the distance. For 300 pixels they are 50 and 200, so
    // pinching out moves each finger 150 pixels, 15 a frame, and the gap grows from 100 to 400.
    const float closed = static_cast<float>(kPinchGap) / 2;
    const float open = static_cast<float>(kPinchGap + pixels) / 2;
    const float from = outward ? closed : open;
    const float to = outward ? open : closed;
    stepper_.PressFinger(0, centre - engine::Vec2(from, 0));
    // Both fingers go down before the same frame, so the game does not get a frame with one finger
    // alone.
    stepper_.PressFinger(1, centre + engine::Vec2(from, 0));
    Frame();
    for (int i = 1; i <= kGestureFrames; ++i) {
        const float half = from + (to - from) * (static_cast<float>(i) / kGestureFrames);
        stepper_.MoveFinger(0, centre - engine::Vec2(half, 0));
        stepper_.MoveFinger(1, centre + engine::Vec2(half, 0));
        Frame();
    }
    stepper_.ReleaseFinger(0);
    stepper_.ReleaseFinger(1);
    Frame();
}

void ScriptRunner::Click(engine::Vec2 at) {
    // The pointer moves before the button goes down, so that the press lands on the target. It
    // stays there after the click.
    stepper_.SetMousePosition(at);
    stepper_.SetMouseButton(0, true);
    Frame();
    stepper_.SetMouseButton(0, false);
    Frame();
}

bool ScriptRunner::IsScene(const SceneRef& scene) const {
    const int active = engine_.activeSceneIndex();
    if (scene.index)
        return active == *scene.index;
    // A negative index means no active scene, so its name is not asked for and no named scene
    // matches.
    return active >= 0 && engine_.SceneName(active) == scene.name;
}

// Index 2 reads "scene 2 (Shop)" when the scene is named Shop, and just "scene 2" when its name is
// empty.
std::string ScriptRunner::SceneShown(int index) const {
    if (index < 0)
        return "no scene";
    const std::string name = engine_.SceneName(index);
    return "scene " + std::to_string(index) + (name.empty() ? "" : " (" + name + ")");
}

std::string ScriptRunner::SceneShown(const SceneRef& scene) const {
    return scene.index ? SceneShown(*scene.index) : "scene " + Quoted(scene.name);
}

// Reads the file afresh for each line, so it sees what has been written to disk, not changes the
// game still holds in memory.
nlohmann::json ScriptRunner::SaveValue(const ScriptLine& l) const {
    const std::filesystem::path file = saveFile();
    if (!std::filesystem::exists(file))
        throw Found{"no save file " + file.string()};
    std::string json;
    try {
        json = SaveFileAsJson(file);
    } catch (const SaveFileError& e) {
        throw Found{e.what()};
    }
    const nlohmann::json save = nlohmann::json::parse(json);
    // Tested first because at throws for a missing path, which Run would report as an error
    // instead of a plain absence.
    if (!save.contains(l.pointer))
        throw Found{"no " + l.pointer.to_string() + " in the save"};
    return save.at(l.pointer);
}
