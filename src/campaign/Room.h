#pragma once
// One room of a pathway. The game switches on roomType; the kinds that need more data are
// the derived assets, read by casting the room to the class its kind requires.
#include "campaign/RoomType.h"
#include "engine/Asset.h"

#include <optional>

namespace engine {
class Registry;
struct AssetProblem;
} // namespace engine

struct Room : engine::Asset {
    RoomType roomType = RoomType::Battle;

    // Declares the room kinds; a document whose roomType needs another class is refused.
    static void Register(engine::Registry& r);
    // What is wrong when the room's kind needs a class this room is not; nothing otherwise.
    static std::optional<engine::AssetProblem> FindKindFault(const Room& room);
};
