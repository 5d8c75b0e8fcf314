#pragma once
// The bot of `chimera autoplay`. It looks at the screen every tenth of a second of game time
// and does what a plain player would: in battle it plays an attack that finishes the enemy,
// else blocks an announced attack larger than its block, else plays its strongest attacks,
// then ends the turn; in rooms it taps what leads on (the chest, the crossroads post, the
// bonfire, the dialogs' buttons); at home it builds its creature again from the inventory
// whenever loot came in (or Embark is disabled for want of a creature), then embarks for the
// first region whose boss it has not beaten. It acts only by touches at the screen positions
// of what it chose, through the input feed a play script uses, so every run is also a test of
// the screens.
#include "app/AutoplayScreen.h"
#include "app/RunTally.h"
#include "app/ScriptStepper.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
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
    // `firstRun` numbers the runs of this bot from there.
    Autoplayer(ScriptStepper& stepper, std::uint64_t seed, int firstRun = 1);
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
    void EndTrip();
    void EndRun(const std::string& result);
    void NoteRoomKind(const AutoplayScreen& s);
    void NoteOutcome(const AutoplayScreen& s);

    // One touch, or none when waiting is what a person would do.
    void Act(const AutoplayScreen& s);
    bool TapButton(const AutoplayScreen& s);
    bool PlayBattle(const AutoplayScreen& s);
    bool TapRoomObject(const AutoplayScreen& s);
    bool TapAtHome(const AutoplayScreen& s);
    // In the builder: Reset, then look at each inventory entry's stats, and place the one with
    // the most health and damage that fits on an attachment point, again and again; once no
    // entry finds a place, Save, then Back.
    bool Build(const AutoplayScreen& s);
    bool Place(const AutoplayScreen& s);
    // Whether a tap at the object's screen point lands on it (nothing covers it), against
    // the layout made before Act: only until a tap steps the game on.
    bool Reachable(engine::GameObject& object) const;

    void CheckProgress(const AutoplayScreen& s);
    std::string Where(const AutoplayScreen& s) const;

    ScriptStepper& stepper_;
    engine::Engine& engine_;
    std::uint64_t seed_;
    int firstRun_;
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
    bool inTrip_ = false;                 // in the rooms of the prologue or a region, not at home
    bool tripLost_ = false;               // a battle of this trip was lost
    std::string region_;                  // of the trip: the region embarked for, or "the prologue"
    std::set<std::string> beatenRegions_; // of this run

    std::string signature_;  // of the screen when it last changed
    int signatureRooms_ = 0; // the rooms played then
    double changedAt_ = 0;
    std::string hand_; // the cards of the hand when it last changed
    double handAt_ = 0;
    std::deque<std::string> touches_; // the last few, for a report of where it is stuck

    // Embark was shown disabled: there is no creature, so the builder comes first.
    bool needsCreature_ = false;
    bool lootCameIn_ = false; // home from a trip: the creature is built again
    int buildsSinceRun_ = 0;
    int shownScene_ = -1;
    struct Building {
        bool reset = false;
        std::string looking;                 // the entry whose stats the next look reads
        std::map<std::string, double> worth; // of each kind of entry, by its key
        std::set<std::string> fitsNowhere;   // tried on every point since the last placement
        std::string placing;                 // the selected kind, being tried point by point
        std::size_t point = 0;               // the next attachment point to try it on
        std::size_t points = 0;              // attachment points at the last look
        bool saved = false;
    } building_;
};
