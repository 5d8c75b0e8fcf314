/*
 * Plays the game by looking at the screen and touching it, and tallies the rooms and runs it gets
 * through. Play drives a loop: a few frames are stepped, one AutoplayScreen is read, Follow
 * updates the trip, room and run bookkeeping from it, CheckProgress measures how long nothing has
 * changed, and Act makes at most one tap. That order matters, because the screen's pointers and
 * the layout hold only until Tap steps the next frame. Act offers the look to a chain of handlers,
 * and the first to return true ends it, whether it tapped or chose to wait. What must outlast a
 * look, such as the hand, the building state and the region embarked for, is kept in members.
 */
#include "app/Autoplayer.h"

#include "app/ScreenPoint.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

using engine::GameObject;

namespace {

// Seconds a hand must stay as it is before a card is chosen from it (the cards arrive a
// quarter of a second apart), and the screen before End Turn is tapped (so that a turn is not
// ended before its hand arrived).
constexpr double kHandSettles = 0.3;
// Measured from changedAt_, the last change of the whole screen, while the hand's wait runs from
// handAt_.
constexpr double kTurnSettles = 1.0;
constexpr std::size_t kTouchesKept = 6;

// The buttons that lead on, the first shown taking the tap. Some stay shown once tapped, so
// what they lead to comes first (Examine after Read it, Proceed after Go back). The bonfire
// secures the loot (and heals a little) rather than going home; a boss's reward is attack
// cards.
const char* const kLeadingOn[] = {
    "Take all", "Examine", "Read it",     "Secure the loot", "Attack cards", "Enter the realm",
    "Proceed",  "Go back", "Return home", "Go home",         "Embark",
};
const char* const kWays[] = {"Left", "Right", "Forward"};
// Room objects, tapped when no dialog is shown.
const char* const kRoomObjects[] = {"Boss Loot Bag", "Chest", "Crossroads Post", "Deadend Post",
                                    "Bonfire"};

// The steady clock has an arbitrary starting point, so only the difference of two calls means
// anything.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Rounds to whole pixels for the log line: 512.4 and 300.7 give "512,301". The tap itself uses the
// unrounded point.
std::string Pixel(engine::Vec2 p) {
    char s[64];
    std::snprintf(s, sizeof s, "%.0f,%.0f", p.x, p.y);
    return s;
}

bool Shows(const AutoplayScreen& s, const char* dialog) {
    return std::find(s.dialogs.begin(), s.dialogs.end(), dialog) != s.dialogs.end();
}

} // namespace

// The bot's generator starts from the session's seed but is its own, so the same seed and the same
// screens give the same draws. The listener captures this, which is why the class cannot be copied
// and the destructor must remove it.
Autoplayer::Autoplayer(ScriptStepper& stepper, std::uint64_t seed, int firstRun)
    : stepper_(stepper), engine_(stepper.engine()), seed_(seed), firstRun_(firstRun),
      choices_(seed) {
    logListener_ = engine_.log().onLine.AddListener([this](const engine::DebugLog::Line& line) {
        // Only the first error is kept, and later ones do not replace it. Nothing is thrown from
        // inside the log's callback; Play throws at its next look, when it can also say where the
        // bot is.
        if (line.level == engine::LogLevel::Error && !loggedError_)
            loggedError_ = line.text;
    });
}

Autoplayer::~Autoplayer() {
    engine_.log().onLine.RemoveListener(logListener_);
}

// The limits are compared with totals that are not reset here, so a second call goes on counting
// from the first, and a limit already met returns before any frame is stepped. The stuck timer
// does restart with each call.
void Autoplayer::Play(const Limits& limits) {
    stopped_ = false;
    changedAt_ = engine_.clock().realTime;
    while (!stopped_ && !Done(limits)) {
        for (int i = 0; i < kLookEveryFrames; ++i)
            Frame();
        const AutoplayScreen s = AutoplayScreen::Read(engine_);
        if (loggedError_)
            throw AutoplayError("an error in the game's log: " + *loggedError_ + "; " + Where(s));
        // Comes before CheckProgress because leaving a room raises roomsPlayed_, which counts
        // there as progress. CheckProgress in turn comes before Act, since the End Turn wait reads
        // the changedAt_ it sets.
        Follow(s, limits);
        if (stopped_)
            break;
        CheckProgress(s);
        // One layout for every point tried on this still frame.
        engine_.ui().Layout();
        Act(s);
    }
}

// A limit that is not set never holds; with neither set, play ends only by an exception. The run
// in progress is not in runs_, so it does not count until EndRun.
bool Autoplayer::Done(const Limits& limits) const {
    return (limits.rooms && roomsPlayed_ >= *limits.rooms) ||
           (limits.runs && static_cast<int>(runs_.size()) >= *limits.runs);
}

void Autoplayer::Frame() {
    if (!stepper_.StepFrame())
        throw AutoplayError("the game closed");
}

// The point is worked out and the touch recorded before any frame runs, so the record exists even
// if the game closes during the tap. Two frames pass here, so the caller's screen pointers must
// not be used afterwards. A line longer than 159 characters is cut.
void Autoplayer::Tap(const std::string& what, GameObject& object) {
    const engine::Vec2 at = ScreenPointOf(engine_, object, what);
    char line[160];
    std::snprintf(line, sizeof line, "%.3f s tap %s at %s", engine_.clock().realTime, what.c_str(),
                  Pixel(at).c_str());
    if (trace)
        *trace << line << "\n";
    touches_.push_back(line);
    if (touches_.size() > kTouchesKept)
        touches_.pop_front();
    stepper_.PressFinger(0, at);
    // The press and the release each get a frame of their own, so the game sees the finger down
    // before it sees it lifted.
    Frame();
    stepper_.ReleaseFinger(0);
    Frame();
}

// Finds the object's point in the layout already made and asks the UI what lies there. An object
// with no point on the screen counts as unreachable instead of stopping the bot.
bool Autoplayer::Reachable(GameObject& object) const {
    engine::Vec2 at;
    try {
        at = ScreenPointAsLaidOut(engine_, object, object.name);
    } catch (const NotOnScreen&) {
        return false;
    }
    GameObject* hit = engine_.ui().ObjectAtAsLaidOut(at);
    if (!IsUiElement(object))
        return !hit; // a scene object: no element in front of it
    // The hit may be a child, such as the label on a button, so its parents are climbed until the
    // object is found. A hit on the object's own parent, or on a window over it, does not count.
    for (GameObject* o = hit; o; o = o->transform().parent())
        if (o == &object)
            return true;
    return false;
}

// ---- following the play

void Autoplayer::Follow(const AutoplayScreen& s, const Limits& limits) {
    // A canvas other than the remembered one means a new room, even when no look fell between the
    // two. The old room is closed first, because its kind and outcome are still in the members
    // that EnterRoom resets.
    if (s.roomCanvas && s.roomCanvas != roomCanvas_.get()) {
        if (inTrip_) {
            LeaveRoom();
            // After a lost battle the next room belongs to a new trip. EndTrip ends the run and
            // clears inTrip_, so the blocks below open a new run and a new trip for the same
            // canvas.
            if (tripLost_)
                EndTrip();
            // Checked between leaving and entering, so that the room which is already showing is
            // not counted in a run that stops here.
            if (Done(limits)) {
                if (run_)
                    EndRun("stopped");
                stopped_ = true;
                return;
            }
        }
        // A run begins with its first room, so building before that is not in its times, while
        // time at home between its trips is. With firstRun_ at 1 and two runs ended, the new run
        // is number 3.
        if (!run_) {
            run_.emplace();
            run_->number = firstRun_ + static_cast<int>(runs_.size());
            run_->seed = seed_;
            beatenRegions_.clear();
            runGameStart_ = engine_.clock().time;
            runWallStart_ = WallSeconds();
        }
        if (!inTrip_) {
            inTrip_ = true;
            tripLost_ = false;
            // For other trips TapAtHome noted the region when it tapped it. The prologue is told
            // by its scene instead.
            if (s.sceneName == "Prologue")
                region_ = "the prologue";
            buildsSinceRun_ = 0;
        }
        EnterRoom(s);
    } else if (!s.roomCanvas && inTrip_) {
        LeaveRoom();
        EndTrip();
        if (Done(limits)) {
            // EndTrip may have ended the run already if the trip was lost, and then there is
            // nothing left to mark as stopped.
            if (run_)
                EndRun("stopped");
            stopped_ = true;
        }
        return;
    }
    if (inTrip_ && run_) {
        // The kind must be noted first, as NoteOutcome decides a room only once it is known to be
        // a battle or a boss.
        NoteRoomKind(s);
        NoteOutcome(s);
    }
}

// Loot is assumed to have come in whether the trip was won or lost, so the creature is rebuilt
// either way. Only a lost trip ends the run; after a won one it goes on from home.
void Autoplayer::EndTrip() {
    inTrip_ = false;
    lootCameIn_ = true;
    if (run_ && tripLost_)
        EndRun("lost in " + (region_.empty() ? std::string("a region") : region_));
}

// Needs run_ to be set, which Follow sees to before calling.
void Autoplayer::EnterRoom(const AutoplayScreen& s) {
    roomCanvas_ = s.roomCanvas;
    roomKind_ = RoomKind::Unknown;
    roomDecided_ = false;
    bossCounted_ = false;
    run_->rooms += 1;
}

// Must run while roomKind_ still describes the room being left. A room whose kind was never
// recognised is tallied under Unknown.
void Autoplayer::LeaveRoom() {
    if (run_)
        run_->roomsOfKind[static_cast<std::size_t>(roomKind_)] += 1;
    roomCanvas_ = {};
    roomsPlayed_ += 1;
    if (onRoomPlayed)
        onRoomPlayed(roomsPlayed_);
}

// Needs run_ to be set. The tally is stored and run_ emptied before the callback, so the callback
// already sees the run among runs().
void Autoplayer::EndRun(const std::string& result) {
    run_->result = result;
    run_->gameSeconds = engine_.clock().time - runGameStart_;
    run_->wallSeconds = WallSeconds() - runWallStart_;
    runs_.push_back(*run_);
    run_.reset();
    if (onRunEnded)
        onRunEnded(runs_.back());
}

// The first look that shows a known object settles the kind, and later looks leave it alone. The
// HP bar is tested last, so a room showing both a chest and that bar is a chest room.
void Autoplayer::NoteRoomKind(const AutoplayScreen& s) {
    if (roomKind_ != RoomKind::Unknown)
        return;
    if (s.Active("Chest"))
        roomKind_ = RoomKind::Chest;
    else if (s.Active("Crossroads Post"))
        roomKind_ = RoomKind::Crossroads;
    else if (s.Active("Deadend Post"))
        roomKind_ = RoomKind::DeadEnd;
    else if (s.Active("Bonfire"))
        roomKind_ = RoomKind::Bonfire;
    else if (s.Active("Enemy HP Bar"))
        roomKind_ = RoomKind::Battle;
}

// Runs at every look while a dialog stays up, so roomDecided_ and bossCounted_ keep each result
// from being counted twice in a room. The step from Battle to Boss comes before the tally, so that
// the win or loss goes to the right kind.
void Autoplayer::NoteOutcome(const AutoplayScreen& s) {
    const bool boss = s.Active("Celebration Particles") || Shows(s, "Boss Won Dialog");
    if (roomKind_ == RoomKind::Battle && !roomDecided_ && s.bossShown)
        roomKind_ = RoomKind::Boss;
    if (boss && roomKind_ == RoomKind::Battle)
        roomKind_ = RoomKind::Boss;
    // Has its own flag because the celebration particles can decide the room at an earlier look
    // than the one that first shows this dialog.
    if (Shows(s, "Boss Won Dialog") && !bossCounted_) {
        bossCounted_ = true;
        run_->bossesBeaten += 1;
        beatenRegions_.insert(region_);
    }
    if (roomDecided_ || (roomKind_ != RoomKind::Battle && roomKind_ != RoomKind::Boss))
        return;
    // Only the first decided battle of the prologue in a run sets these fields, so a later win
    // there does not turn an earlier loss into prologueWon.
    const bool prologue = region_ == "the prologue";
    if (Shows(s, "Battle Lost Dialog")) {
        roomDecided_ = true;
        tripLost_ = true;
        run_->battlesLost += 1;
        if (prologue && !run_->prologueFought)
            run_->prologueFought = true;
        if (roomKind_ == RoomKind::Boss)
            run_->bossFights.push_back({region_, false});
    } else if (boss || Shows(s, "Loot Window")) {
        roomDecided_ = true;
        if (prologue && !run_->prologueFought)
            run_->prologueFought = run_->prologueWon = true;
        if (roomKind_ == RoomKind::Boss)
            run_->bossFights.push_back({region_, true});
        run_->battlesWon += 1;
        run_->winsOfKind[static_cast<std::size_t>(roomKind_)] += 1;
        // The HP may be unreadable at this look, so this list can be shorter than battlesWon.
        if (s.playerHp)
            run_->hpAfterBattles.push_back(*s.playerHp);
    }
}

// ---- acting

void Autoplayer::Act(const AutoplayScreen& s) {
    if (Shows(s, "House Advertisement")) {
        // Its close button comes after a while; nothing else can be touched meanwhile.
        if (GameObject* close = s.Active("Close Button"); close && Reachable(*close))
            Tap("the advertisement's Close", *close);
        return;
    }
    // Entering the builder starts its plan afresh. While a creature is needed, the first visit
    // raises buildsSinceRun_ to 1 and passes; a second with no trip in between makes it 2 and
    // throws, which stops an endless round between builder and bonfire.
    if (s.scene != shownScene_) {
        shownScene_ = s.scene;
        if (s.sceneName == "Builder") {
            building_ = {};
            building_.points = s.attachmentPoints.size();
            if (needsCreature_ && ++buildsSinceRun_ > 1)
                throw AutoplayError("no creature that can embark could be built from the "
                                    "inventory; " +
                                    Where(s));
        }
    }
    // The order is a priority: a button that leads on is tapped before any card or room object. It
    // also means that an enabled Embark is taken by TapButton, before TapAtHome looks at the
    // regions.
    if (TapButton(s) || PlayBattle(s) || TapRoomObject(s) || Build(s))
        return;
    TapAtHome(s);
}

bool Autoplayer::TapButton(const AutoplayScreen& s) {
    std::vector<const SeenButton*> ways;
    for (const char* way : kWays)
        if (const SeenButton* b = s.Button(way); b && Reachable(*b->object))
            ways.push_back(b);
    if (!ways.empty()) {
        // A way that does not exist at this crossroads leaves the dialog as it is; the next
        // look draws again.
        const SeenButton* way =
            ways[std::uniform_int_distribution<std::size_t>(0, ways.size() - 1)(choices_)];
        Tap("\"" + way->caption + "\"", *way->object);
        return true;
    }
    for (const char* caption : kLeadingOn)
        if (const SeenButton* b = s.Button(caption); b && Reachable(*b->object)) {
            Tap("\"" + b->caption + "\"", *b->object);
            return true;
        }
    return false;
}

// Returns true while the hand is still settling, which holds back the handlers after it. The hand
// is compared as its joined descriptions, so playing one of two equal cards still changes it,
// "A|A|" to "A|", and restarts the wait.
bool Autoplayer::PlayBattle(const AutoplayScreen& s) {
    if (!s.roomCanvas)
        return false;
    const double now = engine_.clock().realTime;
    std::string hand;
    for (const SeenCard& c : s.cards)
        hand += c.description + "|";
    if (hand != hand_) {
        hand_ = hand;
        handAt_ = now;
    }
    if (!s.cards.empty()) {
        if (now - handAt_ < kHandSettles)
            return true;
        // The comparison is strict, so the first of equal cards wins. Null means that no card is
        // of the kind asked for.
        auto strongest = [&](auto&& kind) {
            const SeenCard* best = nullptr;
            for (const SeenCard& c : s.cards)
                if (kind(c) && (!best || c.amount > best->amount))
                    best = &c;
            return best;
        };
        const SeenCard* attack = strongest([](const SeenCard& c) { return c.attack(); });
        // The attack must get through block and HP together: 60 damage finishes an enemy with 40
        // HP and 20 block, but not one with 45 HP and 20 block. Without a readable HP nothing
        // counts as lethal.
        const bool lethal = attack && s.enemyHp && attack->amount >= *s.enemyHp + s.enemyBlock;
        const SeenCard* card = nullptr;
        // With 60 damage coming and 40 block standing, a block card is sought; with 40 coming it
        // is not, and the attack is played. If the hand holds no block card, the choice falls
        // through to the attack.
        if (s.incomingDamage > s.playerBlock && !lethal)
            card = strongest([](const SeenCard& c) { return c.block(); });
        if (!card)
            card = attack;
        // Takes a card of any kind. The hand is not empty here, so card cannot be null below.
        if (!card)
            card = strongest([](const SeenCard&) { return true; });
        if (Reachable(*card->object)) {
            Tap("card \"" + card->description + "\"", *card->object);
            return true;
        }
    }
    const SeenButton* endTurn = s.Button("End Turn");
    if (endTurn && s.cards.empty() && now - changedAt_ >= kTurnSettles &&
        Reachable(*endTurn->object)) {
        Tap("\"End Turn\"", *endTurn->object);
        return true;
    }
    return false;
}

bool Autoplayer::TapRoomObject(const AutoplayScreen& s) {
    if (!s.roomCanvas || !s.dialogs.empty())
        return false;
    for (const char* name : kRoomObjects)
        if (GameObject* o = s.Active(name); o && Reachable(*o)) {
            Tap(name, *o);
            return true;
        }
    return false;
}

// In the builder every path returns true, so TapAtHome is not tried there; while the Save Lock
// shows, that simply waits. Each look does one step: reset, read the last selected entry's stats,
// select the next unknown entry, or place.
bool Autoplayer::Build(const AutoplayScreen& s) {
    if (s.sceneName != "Builder" || s.Active("Save Lock"))
        return s.sceneName == "Builder";
    auto tap = [&](const char* caption) {
        if (const SeenButton* b = s.Button(caption); b && Reachable(*b->object)) {
            Tap(std::string("\"") + caption + "\"", *b->object);
            return true;
        }
        return false;
    };
    if (building_.saved) {
        tap("Back");
        return true;
    }
    if (!building_.reset) {
        // The creature is built again from everything owned: its parts go back first.
        building_.reset = true;
        building_.points = s.attachmentPoints.size();
        // More than one attachment point means that parts are on the creature, as the bare heart
        // counts as one.
        if (s.attachmentPoints.size() > 1 && tap("Reset"))
            return true;
    }
    if (!building_.looking.empty()) {
        // The panel now shows the entry tapped at an earlier look. Block counts half: 100 health,
        // 40 attack and 20 block are worth 150. If no panel shows, the entry stays without a worth
        // and is selected again.
        if (s.itemStats)
            building_.worth[building_.looking] =
                s.itemStats->health + s.itemStats->attack + 0.5 * s.itemStats->block;
        building_.looking.clear();
    }
    // Every kind of entry is looked at once: its stats show when it is selected.
    for (const SeenButton& entry : s.inventoryEntries)
        if (!building_.worth.count(entry.item) && Reachable(*entry.object)) {
            building_.looking = entry.item;
            // Looking at an entry changes what is selected, so Place must select its own choice
            // again.
            building_.placing.clear();
            Tap("inventory entry " + entry.item, *entry.object);
            return true;
        }
    return Place(s);
}

// Spreads one placement over several looks: select the best entry, then tap one point per look.
// Success is not reported by the tap; it shows as a changed number of attachment points at a later
// look.
bool Autoplayer::Place(const AutoplayScreen& s) {
    if (s.attachmentPoints.size() != building_.points) {
        // A part was placed (it brings points of its own): every entry may fit again.
        building_.points = s.attachmentPoints.size();
        building_.fitsNowhere.clear();
        building_.placing.clear();
    }
    // The worthiest entry a finger can reach (the first of equals); only the candidates
    // from the top are tried for reach, as trying is a hit test.
    std::vector<std::pair<double, const SeenButton*>> candidates;
    for (const SeenButton& entry : s.inventoryEntries) {
        const auto worth = building_.worth.find(entry.item);
        if (worth != building_.worth.end() && !building_.fitsNowhere.count(entry.item))
            candidates.emplace_back(worth->second, &entry);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const SeenButton* best = nullptr;
    for (const auto& [worth, entry] : candidates)
        if (Reachable(*entry->object)) {
            best = entry;
            break;
        }
    if (!best) {
        if (const SeenButton* save = s.Button("Save"); save && Reachable(*save->object))
            Tap("\"Save\"", *save->object);
        building_.saved = true;
        // Clearing both flags sends the world map on to the bonfire. If Embark is still disabled
        // there, TapAtHome asks for a creature again and the next visit to the builder throws.
        needsCreature_ = false;
        lootCameIn_ = false;
        return true;
    }
    if (building_.placing != best->item) {
        building_.placing = best->item;
        building_.point = 0;
        Tap("inventory entry " + best->item, *best->object);
        return true;
    }
    // The index moves on before the tap, so the next look tries the next point if nothing was
    // placed. With three reachable points, three looks tap points 0, 1 and 2, and the fourth finds
    // none left and gives the entry up.
    while (building_.point < s.attachmentPoints.size()) {
        GameObject& point = *s.attachmentPoints[building_.point++];
        if (Reachable(point)) {
            Tap("attachment point " + point.name, point);
            return true;
        }
    }
    building_.fitsNowhere.insert(building_.placing);
    building_.placing.clear();
    return true;
}

bool Autoplayer::TapAtHome(const AutoplayScreen& s) {
    if (s.sceneName == "World Map") {
        const char* to = needsCreature_ || lootCameIn_ ? "Build" : "The Bonfire";
        if (const SeenButton* b = s.Button(to); b && Reachable(*b->object)) {
            Tap("\"" + std::string(to) + "\"", *b->object);
            return true;
        }
    } else if (s.sceneName == "Bonfire Location") {
        // Goes through the raw list because Button skips disabled buttons, and a disabled Embark
        // is the very sign looked for.
        for (const SeenButton& b : s.buttons)
            if (b.caption == "Embark" && !b.interactable)
                needsCreature_ = true;
        if (needsCreature_) {
            // One tap per look: Close is tried first, and the way back to the map when Close
            // cannot be reached.
            for (const char* away : {"Close", "Back to the map"})
                if (const SeenButton* b = s.Button(away); b && Reachable(*b->object)) {
                    Tap("\"" + std::string(away) + "\"", *b->object);
                    return true;
                }
            return false;
        }
        // The regions are the location's buttons besides the way back: the first whose boss
        // this run has not beaten is taken; none left ends the run.
        bool anyRegion = false;
        for (const SeenButton& b : s.buttons) {
            if (!b.interactable || b.caption.empty() || b.caption == "Back to the map" ||
                b.caption == "Close" || !Reachable(*b.object))
                continue;
            anyRegion = true;
            if (!beatenRegions_.count(b.caption)) {
                region_ = b.caption;
                Tap("\"" + b.caption + "\"", *b.object);
                return true;
            }
        }
        // At least one region must have been seen, so a location whose buttons are not up yet does
        // not end the run. With the set emptied, the next look takes the first region again, and
        // its first room opens the new run.
        if (anyRegion && run_) {
            EndRun("every boss beaten");
            beatenRegions_.clear();
            return true;
        }
    }
    return false;
}

// ---- faults

void Autoplayer::CheckProgress(const AutoplayScreen& s) {
    // The room count is compared too, so moving between two rooms that look alike is progress. If
    // the last change was at 300 s, the first look at 420 s or later throws.
    const double now = engine_.clock().realTime;
    if (s.signature != signature_ || roomsPlayed_ != signatureRooms_) {
        signature_ = s.signature;
        signatureRooms_ = roomsPlayed_;
        changedAt_ = now;
    } else if (now - changedAt_ >= kStuckSeconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", kStuckSeconds);
        throw AutoplayError(std::string("stuck: nothing changed for ") + seconds +
                            " s of game time; " + Where(s));
    }
}

// Builds the tail of the error messages. Buttons without a caption are left out and disabled ones
// are marked, as in: "Save", "Back" (disabled).
std::string Autoplayer::Where(const AutoplayScreen& s) const {
    std::string where =
        "scene " + std::to_string(s.scene) + (s.sceneName.empty() ? "" : " (" + s.sceneName + ")");
    if (run_)
        where += ", room " + std::to_string(run_->rooms) + " of run " +
                 std::to_string(run_->number) + " (" + RoomKindName(roomKind_) + ")";
    where += "; dialogs shown: " + s.DialogList() + "; buttons:";
    bool any = false;
    for (const SeenButton& b : s.buttons)
        if (!b.caption.empty()) {
            where += std::string(any ? "," : "") + " \"" + b.caption + "\"" +
                     (b.interactable ? "" : " (disabled)");
            any = true;
        }
    if (!any)
        where += " none";
    where += "; last touches: ";
    if (touches_.empty())
        where += "none";
    for (std::size_t i = 0; i < touches_.size(); ++i)
        where += (i ? "; " : "") + touches_[i];
    return where;
}
