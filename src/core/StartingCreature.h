#pragma once
// A ready-made creature as authored data: its parts in order, each with its item, its pose in
// the world where the creature template stands, and the point it hangs on. A first start
// brings one, so the prologue is fought with parts before the player has built anything.
#include "core/InitialSaveData.h"
#include "engine/Asset.h"
#include "engine/Math.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Registry;
struct AssetProblem;
} // namespace engine
struct SerializedCreature;

struct StartingPart {
    StartingItem item;
    engine::Vec3 position{0};          // world position
    engine::Quat rotation{1, 0, 0, 0}; // world rotation, authored as Euler angles
    engine::Vec3 localScale{1};
    int attachedToPart = -1;      // index of an earlier part, or -1 for the heart
    int attachedToPoint = 0;      // that part's attachmentPointIndex; 0 for the heart's point
    int attachmentPointCount = 0; // how many points the part's template has
};

struct StartingCreature : engine::Asset {
    std::vector<StartingPart> parts;

    // The saved form, with both ends of every link, as the creature serializer writes it.
    std::shared_ptr<SerializedCreature> Serialize() const;
    // What breaks the links: a part on a later part or on a point that is missing or taken.
    static std::optional<engine::AssetProblem> FindLinkFault(const StartingCreature& creature);
    static void Register(engine::Registry& r);
};
