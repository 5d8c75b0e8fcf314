// A campaign walked from its start as a run moves through it: the shapes a run can finish pass,
// and each shape that would stop a run is named at the pathway and room where it would.
#include "app/CampaignWalk.h"
#include "campaign/Campaign.h"
#include "campaign/Crossroads.h"
#include "campaign/Pathway.h"
#include "campaign/Room.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using PathwayPtr = std::shared_ptr<Pathway>;

std::shared_ptr<Room> MakeRoom(RoomType type, const std::string& name) {
    auto room = std::make_shared<Room>();
    room->roomType = type;
    room->path = "rooms/" + name + ".json";
    return room;
}

// Stands for each kind's shared room document.
std::shared_ptr<Room> Battle() {
    return MakeRoom(RoomType::Battle, "battle");
}
std::shared_ptr<Room> Bonfire() {
    return MakeRoom(RoomType::Bonfire, "bonfire");
}
std::shared_ptr<Room> BossRoom() {
    return MakeRoom(RoomType::Boss, "boss");
}
std::shared_ptr<Room> DeadEnd() {
    return MakeRoom(RoomType::Deadend, "deadend");
}

PathwayPtr Path(const std::string& name, std::vector<std::shared_ptr<Room>> rooms) {
    auto p = std::make_shared<Pathway>();
    p->path = "paths/" + name + ".json";
    p->roomsInPath.assign(rooms.begin(), rooms.end());
    return p;
}

std::shared_ptr<Crossroads> Cross(PathwayPtr left, PathwayPtr right, PathwayPtr forward) {
    auto c = std::make_shared<Crossroads>();
    c->path = "rooms/crossroads.json";
    c->leftPath = std::move(left);
    c->rightPath = std::move(right);
    c->forwardPath = std::move(forward);
    return c;
}

// Each pathway made for a case, kept alive while the campaign refers to it.
struct Map {
    std::vector<PathwayPtr> pathways;
    Campaign campaign;
};

std::vector<std::string> Faults(const CampaignWalk& walk) {
    std::vector<std::string> all;
    for (const CampaignWalk::Fault& f : walk.faults())
        all.push_back(f.document + ": " + f.field + ": " + f.problem);
    return all;
}

TEST(CampaignWalk, RunsThatCanEndPassAndEachStopIsNamed) {
    const struct {
        const char* what;
        std::function<PathwayPtr(std::vector<PathwayPtr>&)> entry;
        std::vector<std::string> says; // the start of each fault; none: the campaign passes
    } cases[] = {
        // Its forward way leads back into the entry pathway: the walk must still end.
        {"crossroads into a dead end, a loop back and a boss",
         [](auto& keep) {
             auto entry = Path("entry", {});
             auto home = Path("home", {Bonfire(), Battle(), BossRoom()});
             auto hollow = Path("hollow", {Battle(), DeadEnd()});
             keep = {home, hollow};
             entry->roomsInPath = {Battle(), Cross(hollow, home, entry)};
             return entry;
         },
         {}},
        {"a pathway that runs out under a battle",
         [](auto& keep) {
             auto side = Path("side", {Battle(), Bonfire()});
             keep = {side};
             return Path("entry", {Battle(), Cross(side, side, side)});
         },
         {"paths/side.json: roomsInPath[1]: the pathway ends with a bonfire (rooms/bonfire.json), "
          "which leads on"}},
        {"a dead end with no crossroads before it",
         [](auto&) {
             return Path("entry", {Battle(), DeadEnd()});
         },
         {"paths/entry.json: roomsInPath[1]: a dead end (rooms/deadend.json) on a pathway that no "
          "crossroads leads into has no crossroads to return to"}},
        {"rooms after a boss",
         [](auto&) {
             return Path("entry", {BossRoom(), Battle(), BossRoom()});
         },
         {"paths/entry.json: roomsInPath[1]: no run reaches this room or those after it"}},
        {"an empty pathway and a crossroads without a way",
         [](auto& keep) {
             auto empty = Path("empty", {});
             auto end = Path("end", {BossRoom()});
             keep = {empty, end};
             return Path("entry", {Cross(empty, end, nullptr)});
         },
         {"rooms/crossroads.json: forwardPath: names no pathway",
          "paths/empty.json: roomsInPath: is empty, so a run that enters this pathway has no "
          "room"}},
        {"an entry path that names no room",
         [](auto&) {
             return Path("entry", {Battle(), nullptr});
         },
         {"paths/entry.json: roomsInPath[1]: names no room"}},
        {"a random room ends a pathway as written",
         [](auto&) {
             return Path("entry", {Battle(), MakeRoom(RoomType::Random, "random")});
         },
         {}},
        // The prologue's bonfire is the way into the realm, home.
        {"the prologue ends at its bonfire",
         [](auto&) {
             return Path("entry", {MakeRoom(RoomType::Prologue, "prologue"), Bonfire()});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Map map;
        map.campaign.path = "campaign.json";
        auto entry = c.entry(map.pathways);
        map.pathways.push_back(entry);
        map.campaign.entryPath = entry;
        const CampaignWalk walk(map.campaign);
        const std::vector<std::string> faults = Faults(walk);
        ASSERT_EQ(faults.size(), c.says.size()) << ::testing::PrintToString(faults);
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.says[i], 0), 0u) << faults[i];
        // Break the cycles the crossroads make, so that the case's rooms are freed.
        for (const auto& p : map.pathways)
            p->roomsInPath.clear();
    }
}

TEST(CampaignWalk, ARandomRoomIsReportedOnceAndTheRoomsAfterItAreStillWalked) {
    auto random = MakeRoom(RoomType::Random, "random");
    auto entry = Path("entry", {random, Battle(), random, Battle()});
    Campaign campaign;
    campaign.entryPath = entry;
    const CampaignWalk walk(campaign);
    EXPECT_EQ(walk.randomRooms().size(), 1u);
    ASSERT_EQ(walk.faults().size(), 1u);
    EXPECT_EQ(walk.faults()[0].field, "roomsInPath[3]"); // the battle that ends the pathway
}

} // namespace
