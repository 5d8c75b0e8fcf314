/*
 * Declares the room assets and checks that a room's kind agrees with its class. NeedOf says which
 * derived class a kind requires and whether the room is one, FindKindFault turns a mismatch into
 * an AssetProblem, and Register attaches that check to each room class through Check. A new kind
 * with data of its own needs a case in NeedOf, a name in KindName and entries in Register.
 */
#include "campaign/Room.h"

#include "campaign/BossRoom.h"
#include "campaign/ChestRoom.h"
#include "campaign/Crossroads.h"
#include "campaign/PrologueRoom.h"
#include "engine/Registry.h"
#include "items/ItemBlueprint.h"

namespace {

// The class a kind needs, when it needs more than Room, and whether `room` is one.
struct KindNeed {
    // Used in the problem text as the class the document should have.
    const char* className;
    bool met;
};

// The cast looks at the object's real class, not at the reference type. The test runs one way
// only: a ChestRoom whose kind is Battle needs nothing and passes.
std::optional<KindNeed> NeedOf(const Room& room) {
    switch (room.roomType) {
    case RoomType::Chest:
        return KindNeed{"ChestRoom", dynamic_cast<const ChestRoom*>(&room) != nullptr};
    case RoomType::Boss:
        return KindNeed{"BossRoom", dynamic_cast<const BossRoom*>(&room) != nullptr};
    case RoomType::Crossroads:
        return KindNeed{"Crossroads", dynamic_cast<const Crossroads*>(&room) != nullptr};
    case RoomType::Prologue:
        return KindNeed{"PrologueRoom", dynamic_cast<const PrologueRoom*>(&room) != nullptr};
    default:
        return std::nullopt;
    }
}

const char* KindName(RoomType type) {
    // Read by the enum's number, so the order here and the bound of 8 below must follow RoomType.
    static const char* const names[] = {"Battle", "Bonfire",    "Chest",   "Random",
                                        "Boss",   "Crossroads", "Deadend", "Prologue"};
    const auto i = static_cast<int>(type);
    return i >= 0 && i < 8 ? names[i] : "unknown";
}

// Gives the registry a function for each asset class; the reference keeps the real class for the
// casts in NeedOf.
template <class T> std::optional<engine::AssetProblem> Check(const T& room) {
    return Room::FindKindFault(room);
}

} // namespace

std::optional<engine::AssetProblem> Room::FindKindFault(const Room& room) {
    std::optional<KindNeed> need = NeedOf(room);
    if (!need || need->met)
        return std::nullopt;
    // A plain Room marked Chest gives "a room of kind Chest must be a ChestRoom document".
    return engine::AssetProblem{"roomType", std::string("a room of kind ") +
                                                KindName(room.roomType) + " must be a " +
                                                need->className + " document"};
}

void Room::Register(engine::Registry& r) {
    r.Enum<RoomType>("RoomType", {{"Battle", RoomType::Battle},
                                  {"Bonfire", RoomType::Bonfire},
                                  {"Chest", RoomType::Chest},
                                  {"Random", RoomType::Random},
                                  {"Boss", RoomType::Boss},
                                  {"Crossroads", RoomType::Crossroads},
                                  {"Deadend", RoomType::Deadend},
                                  {"Prologue", RoomType::Prologue}});
    r.Asset<Room>("Room").Field("roomType", &Room::roomType).Check(&Check<Room>);
    r.Asset<ChestRoom>("ChestRoom")
        .Base<Room>()
        .Field("roomLootRarity", &ChestRoom::roomLootRarity, {0, 1000})
        .Check(&Check<ChestRoom>);
    // The derived classes carry the check too, so a Crossroads document marked Boss is reported as
    // well.
    r.Asset<Crossroads>("Crossroads")
        .Base<Room>()
        .Field("rightPath", &Crossroads::rightPath)
        .Field("leftPath", &Crossroads::leftPath)
        .Field("forwardPath", &Crossroads::forwardPath)
        .Check(&Check<Crossroads>);
    r.Asset<BossRoom>("BossRoom")
        .Base<Room>()
        .Field("_boss", &BossRoom::_boss)
        .Check(&Check<BossRoom>);
    r.Asset<PrologueRoom>("PrologueRoom")
        .Base<Room>()
        .Field("enemy", &PrologueRoom::enemy)
        .Field("reward", &PrologueRoom::reward)
        .Check(&Check<PrologueRoom>);
}
