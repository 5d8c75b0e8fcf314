/*
 * Explores a campaign with a stack of steps, each a pathway, a room index and whether a crossroads
 * led there. The constructor does the whole job: it seeds the stack with the entry pathway, lets
 * Take mark each room and push what follows it, then looks for rooms left unmarked. Faults,
 * reached rooms and Random rooms gather in members that are read afterwards; they hold plain
 * pointers, so the campaign's assets must outlive them.
 */
#include "app/CampaignWalk.h"

#include "campaign/Campaign.h"
#include "campaign/Crossroads.h"
#include "campaign/Pathway.h"
#include "campaign/Room.h"

namespace {

const char* KindName(RoomType type) {
    switch (type) {
    case RoomType::Battle:
        return "a battle";
    case RoomType::Bonfire:
        return "a bonfire";
    case RoomType::Chest:
        return "a chest";
    case RoomType::Random:
        return "a random room";
    case RoomType::Boss:
        return "a boss room";
    case RoomType::Crossroads:
        return "a crossroads";
    case RoomType::Deadend:
        return "a dead end";
    case RoomType::Prologue:
        return "a prologue room";
    }
    return "a room";
}

std::string Slot(std::size_t index) {
    return "roomsInPath[" + std::to_string(index) + "]";
}

} // namespace

CampaignWalk::CampaignWalk(const Campaign& campaign) {
    if (!campaign.entryPath) {
        Report(campaign.path, "entryPath", "names no pathway, so a run has no room");
        return;
    }
    // Settled before the walk starts, since Take reads it at each bonfire to decide whether the
    // run goes on.
    for (const auto& room : campaign.entryPath->roomsInPath)
        prologue_ = prologue_ || (room && room->roomType == RoomType::Prologue);
    std::vector<Step> next = {{campaign.entryPath.get(), 0, false}};
    while (!next.empty()) {
        const Step step = next.back();
        next.pop_back();
        // Crossroads may lead back to a pathway already walked, so this set is what ends the loop.
        // The flag is part of the key because a dead end is a fault only when no crossroads led
        // there.
        if (seen_.emplace(step.pathway, step.index, step.fromCrossroads).second)
            Take(step, next);
    }
    // Names only the first unreached room of each pathway, as the rest follow from it: with a
    // battle, a boss and a chest, the boss stops the run and roomsInPath[2] is reported.
    for (const auto& [pathway, rooms] : reached_)
        for (std::size_t i = 0; i < rooms.size(); ++i)
            if (!rooms[i]) {
                Fail(*pathway, i,
                     "no run reaches this room or those after it: the room before it does not "
                     "lead on");
                break;
            }
}

void CampaignWalk::Take(const Step& step, std::vector<Step>& next) {
    const Pathway& pathway = *step.pathway;
    const std::size_t count = pathway.roomsInPath.size();
    // Made before the empty check, so that an empty pathway still counts as entered. A second
    // visit keeps the marks of the first.
    const auto at = reached_.try_emplace(&pathway, count, false).first;
    if (count == 0) {
        Report(pathway.path, "roomsInPath",
               "is empty, so a run that enters this pathway has no room");
        return;
    }
    at->second[step.index] = true;
    const Room* room = pathway.roomsInPath[step.index].get();
    if (!room) {
        Fail(pathway, step.index, "names no room");
        return;
    }
    // Of three rooms, index 1 pushes index 2, and index 2 has nothing to push and is a fault. A
    // Random room in last place is left out, as it is already kept in random_.
    const auto leadOn = [&] {
        if (step.index + 1 < count)
            next.push_back({&pathway, step.index + 1, step.fromCrossroads});
        else if (room->roomType != RoomType::Random)
            Fail(pathway, step.index,
                 std::string("the pathway ends with ") + KindName(room->roomType) + " (" +
                     room->path +
                     "), which leads on to a next room; a pathway ends with a crossroads, a "
                     "dead end or a boss room");
    };
    switch (room->roomType) {
    case RoomType::Battle:
    case RoomType::Chest:
    case RoomType::Prologue:
        leadOn();
        break;
    case RoomType::Random: // warned of; the walk goes on as if it led on, to find the rest
        random_.insert(room);
        leadOn();
        break;
    case RoomType::Bonfire:
        if (!prologue_)
            leadOn();
        break;
    case RoomType::Boss:
        break;
    case RoomType::Deadend:
        if (!step.fromCrossroads)
            Fail(pathway, step.index,
                 "a dead end (" + room->path +
                     ") on a pathway that no crossroads leads into has no crossroads to "
                     "return to");
        break;
    case RoomType::Crossroads: {
        const auto* crossroads = dynamic_cast<const Crossroads*>(room);
        if (!crossroads)
            break; // the loader refuses a crossroads of another class
        const std::pair<const char*, const Pathway*> ways[] = {
            {"leftPath", crossroads->leftPath.get()},
            {"rightPath", crossroads->rightPath.get()},
            {"forwardPath", crossroads->forwardPath.get()}};
        for (const auto& [field, way] : ways) {
            if (way)
                next.push_back({way, 0, true});
            else
                Report(crossroads->path, field, "names no pathway");
        }
        break;
    }
    }
}

void CampaignWalk::Fail(const Pathway& pathway, std::size_t index, const std::string& problem) {
    Report(pathway.path, Slot(index), problem);
}

void CampaignWalk::Report(const std::string& document, const std::string& field,
                          const std::string& problem) {
    // A room walked once with the crossroads flag and once without it would otherwise give the
    // same fault twice.
    for (const Fault& f : faults_)
        if (f.document == document && f.field == field && f.problem == problem)
            return;
    faults_.push_back({document, field, problem});
}
