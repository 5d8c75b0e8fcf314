#pragma once
// What the autoplay bot counts of one run: from entering the first room to being home again
// (or to where it was stopped).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class RoomKind { Battle, Boss, Chest, Crossroads, DeadEnd, Bonfire, Unknown };
constexpr std::size_t kRoomKinds = 7;
// "battle", "boss", "chest", "crossroads", "dead end", "bonfire", "other".
const char* RoomKindName(RoomKind kind);

struct RunTally {
    int number = 0; // 1 for the first run of the session
    std::uint64_t seed = 0;
    std::string scene; // the scene its rooms were played in: "Campaign", "Prologue"
    int rooms = 0;
    int battlesWon = 0;
    int battlesLost = 0;
    int bossesBeaten = 0;
    // "boss beaten", "lost", "prologue done", "home", "stopped" (a limit was reached mid-run).
    std::string result;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::array<int, kRoomKinds> roomsOfKind{};
    std::array<int, kRoomKinds> winsOfKind{}; // battles won, by the kind of room
    std::vector<int> hpAfterBattles;          // the player's HP after each battle won, in order
};

// "run 3: seed 7, rooms 11, battles won 7 lost 0, bosses beaten 1, boss beaten, game 41.3 s,
// wall 0.21 s".
std::string RunLine(const RunTally& run);
// A table over the runs: rooms and wins per kind of room, the prologue's and the bosses'
// wins, the mean HP after the first, second, ... battle won of a run.
std::string RunReport(const std::vector<RunTally>& runs);
