#include "app/RunTally.h"

#include <cstdio>
#include <map>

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
    std::snprintf(line, sizeof line,
                  "run %d: seed %llu, rooms %d, battles won %d lost %d, bosses beaten %d, %s, "
                  "game %.1f s, wall %.2f s",
                  r.number, static_cast<unsigned long long>(r.seed), r.rooms, r.battlesWon,
                  r.battlesLost, r.bossesBeaten, r.result.c_str(), r.gameSeconds, r.wallSeconds);
    return line;
}

std::string RunReport(const std::vector<RunTally>& runs) {
    std::array<long long, kRoomKinds> rooms{}, wins{};
    std::map<std::string, std::array<int, 2>> byScene; // runs, and those won or boss beaten
    std::vector<std::pair<long long, int>> hp;         // sum and count after battle k
    for (const RunTally& r : runs) {
        for (std::size_t k = 0; k < kRoomKinds; ++k) {
            rooms[k] += r.roomsOfKind[k];
            wins[k] += r.winsOfKind[k];
        }
        auto& scene = byScene[r.scene];
        scene[0] += 1;
        scene[1] += r.result == "boss beaten" || r.result == "prologue done";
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
        if (!rooms[k])
            continue;
        const bool fought = k == std::size_t(RoomKind::Battle) || k == std::size_t(RoomKind::Boss);
        std::snprintf(line, sizeof line, "  %-12s %8lld %8s\n", RoomKindName(RoomKind(k)), rooms[k],
                      fought ? std::to_string(wins[k]).c_str() : "-");
        out += line;
    }
    for (const auto& [scene, counts] : byScene) {
        std::snprintf(line, sizeof line, "  runs in %s: %d, %s in %d\n", scene.c_str(), counts[0],
                      scene == "Prologue" ? "done" : "boss beaten", counts[1]);
        out += line;
    }
    for (std::size_t i = 0; i < hp.size(); ++i) {
        std::snprintf(line, sizeof line, "  mean HP after battle %zu: %.0f (%d runs)\n", i + 1,
                      double(hp[i].first) / hp[i].second, hp[i].second);
        out += line;
    }
    return out;
}
