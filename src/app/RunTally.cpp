/*
 * Turns the tallies of autoplay runs into text: RunLine words a single run, and RunReport sums
 * over many. The report first goes through all runs to gather its totals, then prints them section
 * by section, using RoomKindName for the labels.
 */
#include "app/RunTally.h"

#include <cstdio>
#include <map>

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added later. Unknown leaves the switch and is named "other".
const char* RoomKindName(RoomKind kind) {
    switch (kind) {
    case RoomKind::Battle:
        return "battle";
    case RoomKind::Boss:
        return "boss";
    case RoomKind::Chest:
        return "chest";
    case RoomKind::Crossroads:
        return "crossroads";
    case RoomKind::DeadEnd:
        return "dead end";
    case RoomKind::Bonfire:
        return "bonfire";
    case RoomKind::Unknown:
        break;
    }
    return "other";
}

std::string RunLine(const RunTally& r) {
    char line[320];
    // The seed is cast because uint64_t is not unsigned long long on every platform, while %llu
    // demands exactly that. snprintf cuts a line that is too long for the buffer instead of
    // writing past it.
    std::snprintf(line, sizeof line,
                  "run %d: seed %llu, rooms %d, battles won %d lost %d, bosses beaten %d, %s, "
                  "game %.1f s, wall %.0f ms",
                  r.number, static_cast<unsigned long long>(r.seed), r.rooms, r.battlesWon,
                  r.battlesLost, r.bossesBeaten, r.result.c_str(), r.gameSeconds,
                  r.wallSeconds * 1000);
    return line;
}

std::string RunReport(const std::vector<RunTally>& runs) {
    std::array<long long, kRoomKinds> rooms{}, wins{};
    int prologues = 0, prologuesWon = 0;
    std::vector<std::string> regions;                 // in the order first met
    std::map<std::string, std::array<int, 2>> bosses; // runs that reached it, and beat it
    std::vector<std::pair<long long, int>> hp;        // sum and count after battle k
    for (const RunTally& r : runs) {
        for (std::size_t k = 0; k < kRoomKinds; ++k) {
            rooms[k] += r.roomsOfKind[k];
            wins[k] += r.winsOfKind[k];
        }
        prologues += r.prologueFought;
        prologuesWon += r.prologueWon;
        // Collects a run's fights by region first, so that a region counts once per run however
        // often its boss was fought. A loss followed by a win there adds 1 to reached and 1 to
        // beaten.
        std::map<std::string, std::array<bool, 2>> met; // reached, beaten in this run
        for (const BossFight& f : r.bossFights) {
            if (!bosses.count(f.region))
                regions.push_back(f.region);
            // Creates the entry at zero, so that the next fight in this region finds it and the
            // name is not listed twice. The separate list is needed because the map sorts by name.
            bosses[f.region];
            met[f.region][0] = true;
            met[f.region][1] = met[f.region][1] || f.beaten;
        }
        for (const auto& [region, seen] : met) {
            bosses[region][0] += seen[0];
            bosses[region][1] += seen[1];
        }
        // Runs differ in length, so each position keeps its own count. HP of 50, 30 in one run and
        // 70 in another give sums 120 and 30 with counts 2 and 1, hence means of 60 and 30.
        for (std::size_t i = 0; i < r.hpAfterBattles.size(); ++i) {
            if (hp.size() <= i)
                hp.emplace_back(0, 0);
            hp[i].first += r.hpAfterBattles[i];
            hp[i].second += 1;
        }
    }
    std::string out = "report over " + std::to_string(runs.size()) + " runs\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-12s %8s %8s\n", "room kind", "rooms", "won");
    out += line;
    for (std::size_t k = 0; k < kRoomKinds; ++k) {
        // Kinds of room that no run entered get no row.
        if (!rooms[k])
            continue;
        const bool fought = k == std::size_t(RoomKind::Battle) || k == std::size_t(RoomKind::Boss);
        std::snprintf(line, sizeof line, "  %-12s %8lld %8s\n", RoomKindName(RoomKind(k)), rooms[k],
                      fought ? std::to_string(wins[k]).c_str() : "-");
        out += line;
    }
    // Gives 0 when the whole is 0, as when no run fought the prologue, instead of dividing by
    // zero.
    auto percent = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    std::snprintf(line, sizeof line, "  prologue won in %d of %d runs (%.0f%%)\n", prologuesWon,
                  prologues, percent(prologuesWon, prologues));
    out += line;
    for (const std::string& region : regions) {
        // With 4 runs of which 2 reached the boss and 1 beat it, the line shows 50% and then 25%
        // of all runs.
        const auto& [reached, beaten] = bosses[region];
        std::snprintf(line, sizeof line,
                      "  boss of %s beaten in %d of the %d runs that reached it (%.0f%%, %.0f%% of "
                      "all runs)\n",
                      region.c_str(), beaten, reached, percent(beaten, reached),
                      percent(beaten, static_cast<int>(runs.size())));
        out += line;
    }
    for (std::size_t i = 0; i < hp.size(); ++i) {
        // The count cannot be zero here, because an entry is added only when a run has a value for
        // it.
        std::snprintf(line, sizeof line, "  mean HP after battle %zu: %.0f (%d runs)\n", i + 1,
                      double(hp[i].first) / hp[i].second, hp[i].second);
        out += line;
    }
    return out;
}
