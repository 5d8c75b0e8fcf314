#pragma once
// The bot of `chimera autoplay`. It looks at the screen every tenth of a second of game time
// and does what a plain player would: in battle it plays an attack that finishes the enemy,
// else blocks an announced attack larger than its block, else plays its strongest attacks,
// then ends the turn; in rooms it taps what leads on (the chest, the crossroads post, the
// bonfire, the dialogs' buttons); at home it embarks again, after building a creature in the
// builder when Embark is disabled for want of one. It acts only by touches at the screen
// positions of what it chose, through the input feed a play script uses, so every run is also
// a test of the screens.
#include "app/AutoplayScreen.h"
#include "app/RunTally.h"
#include "app/ScriptStepper.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// The bot cannot go on: an error in the game's log, or no progress for kStuckSeconds. The
// message says where it is (scene, room, dialogs shown, the last touches).
class AutoplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Autoplayer {
  public:
    static constexpr double kStuckSeconds = 120; // game seconds without anything changing
    static constexpr int kLookEveryFrames = 6;

    // `seed` is the session's, printed on every run line; it also seeds the bot's own choices
    // (the way taken at a crossroads), which never draw from the game's generator.
    Autoplayer(ScriptStepper& stepper, std::uint64_t seed);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    struct Limits {
        std::optional<int> rooms; // stop once this many rooms were played
        std::optional<int> runs;  // stop once this many runs ended
    };
    // Plays until a limit holds; throws AutoplayError.
    void Play(const Limits& limits);

    // Called as each room is left (its count so far) and as each run ends.
    std::function<void(int roomsPlayed)> onRoomPlayed;
    std::function<void(const RunTally&)> onRunEnded;
    // Each touch with the game time, when set.
    std::ostream* trace = nullptr;

    int roomsPlayed() const { return roomsPlayed_; }
    const std::vector<RunTally>& runs() const { return runs_; }

  private:
    void Frame();
    void Tap(const std::string& what, engine::GameObject& object);
    bool Done(const Limits& limits) const;

    // Follows rooms, runs and battles on the screen; sets stopped_ when a limit ends the play.
    void Follow(const AutoplayScreen& s, const Limits& limits);
    void EnterRoom(const AutoplayScreen& s);
    void LeaveRoom();
    void EndRun(const std::string& result);
    void NoteRoomKind(const AutoplayScreen& s);
    void NoteOutcome(const AutoplayScreen& s);

    // One touch, or none when waiting is what a person would do.
    void Act(const AutoplayScreen& s);
    bool TapButton(const AutoplayScreen& s);
    bool PlayBattle(const AutoplayScreen& s);
    bool TapRoomObject(const AutoplayScreen& s);
    bool TapAtHome(const AutoplayScreen& s);
    // In the builder: each inventory entry in turn is selected and tried on every attachment
    // point; once no entry finds a place, Save, then Back.
    bool Build(const AutoplayScreen& s);
    // Whether a tap at the object's screen point lands on it (nothing covers it).
    bool Reachable(engine::GameObject& object) const;

    void CheckProgress(const AutoplayScreen& s);
    std::string Where(const AutoplayScreen& s) const;

    ScriptStepper& stepper_;
    engine::Engine& engine_;
    std::uint64_t seed_;
    std::mt19937_64 choices_;
    std::size_t logListener_ = 0;
    std::optional<std::string> loggedError_;

    int roomsPlayed_ = 0;
    std::vector<RunTally> runs_;
    std::optional<RunTally> run_; // the run being played
    double runGameStart_ = 0;
    double runWallStart_ = 0;
    bool stopped_ = false;

    engine::Ref<engine::GameObject> roomCanvas_; // of the room being played
    RoomKind roomKind_ = RoomKind::Unknown;
    bool roomDecided_ = false; // its battle won or lost
    bool bossCounted_ = false;

    std::string signature_; // of the screen when it last changed
    double changedAt_ = 0;
    std::string hand_; // the cards of the hand when it last changed
    double handAt_ = 0;
    std::deque<std::string> touches_; // the last few, for a report of where it is stuck

    // Embark was shown disabled: there is no creature, so the builder comes first.
    bool needsCreature_ = false;
    int buildsSinceRun_ = 0;
    int shownScene_ = -1;
    struct Building {
        std::size_t entry = 0; // the inventory entry being tried
        std::size_t point = 0; // the next attachment point to try it on
        bool selected = false;
        std::size_t points = 0; // attachment points when the entry was selected
        bool saved = false;
    } building_;
};
