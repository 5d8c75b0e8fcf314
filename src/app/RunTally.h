#pragma once
// What the autoplay bot counts of one run: one game from where it started (a first start, or
// the save it was given) through the prologue and region after region, until a battle is lost
// or every region's boss is beaten (or a limit stops it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class RoomKind { Battle, Boss, Chest, Crossroads, DeadEnd, Bonfire, Unknown };
constexpr std::size_t kRoomKinds = 7;
// "battle", "boss", "chest", "crossroads", "dead end", "bonfire", "other".
const char* RoomKindName(RoomKind kind);

// A boss room entered, under the name of its region as the embark button reads it.
struct BossFight {
    std::string region;
    bool beaten = false;
};

struct RunTally {
    int number = 0; // 1 for the first run of the session
    std::uint64_t seed = 0;
    int rooms = 0;
    int battlesWon = 0;
    int battlesLost = 0;
    int bossesBeaten = 0;
    // "lost in REGION", "every boss beaten", "stopped" (a limit was reached mid-run).
    std::string result;
    bool prologueFought = false;
    bool prologueWon = false; // its first battle, at the first try
    std::vector<BossFight> bossFights;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::array<int, kRoomKinds> roomsOfKind{};
    std::array<int, kRoomKinds> winsOfKind{}; // battles won, by the kind of room
    std::vector<int> hpAfterBattles;          // the player's HP after each battle won, in order
};

// "run 3: seed 7, rooms 11, battles won 7 lost 0, bosses beaten 1, lost in Sneaky Plains,
// game 41.3 s, wall 21 ms".
std::string RunLine(const RunTally& run);
// A table over the runs: rooms and wins per kind of room, the prologue's wins, each region's
// boss beaten in how many of the runs that reached it, the mean HP after the first, second,
// ... battle won of a run.
std::string RunReport(const std::vector<RunTally>& runs);
