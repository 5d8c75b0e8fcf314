/*
 * Turns an authored list of creature parts into the saved creature record, and checks that the
 * links in the list hold. Serialize fills three parallel lists, in which entry i describes
 * parts[i], and then goes over the parts again to mark the points they occupy. FindLinkFault is
 * registered as the asset's check and reports the first fault it meets. Serialize still guards its
 * own indexing, for creatures that did not pass through that check.
 */
#include "core/StartingCreature.h"

#include "core/Mavret/TransformHelper.h"
#include "engine/Registry.h"
#include "save/SerializedCreature.h"

#include <set>
#include <string>
#include <utility>

namespace {

constexpr int kMostPoints = 64; // far more than any part template holds

std::shared_ptr<SerializedAttachmentPoint> Occupied(int occupier) {
    auto point = std::make_shared<SerializedAttachmentPoint>();
    point->isOccupied = true;
    point->occupierIndex = occupier;
    return point;
}

} // namespace

std::shared_ptr<SerializedCreature> StartingCreature::Serialize() const {
    using Mavret::TransformHelper;
    auto record = std::make_shared<SerializedCreature>();
    const int count = static_cast<int>(parts.size());
    for (int i = 0; i < count; ++i) {
        const StartingPart& part = parts[i];
        auto pose = std::make_shared<Mavret::SerializedTransform>();
        pose->position = TransformHelper::ToSerializedVector3(part.position);
        pose->rotation = TransformHelper::ToSerializedQuaternion(part.rotation);
        pose->localScale = TransformHelper::ToSerializedVector3(part.localScale);
        record->transforms->push_back(pose);

        auto body = std::make_shared<SerializedBodyPart>();
        body->item = std::make_shared<SerializedItem>();
        body->item->_itemBlueprintId = part.item.itemBlueprintId;
        body->item->_upgradeCount = part.item.upgradeCount;
        record->bodyParts->push_back(body);

        auto links = std::make_shared<SerializedAttachmentController>();
        // The part's own end of the link: x is the part it hangs on, y the point on that part. A
        // part on the heart keeps its negative x.
        links->attachedToIndex = std::make_shared<SerializedAttachmentPointIndex>();
        links->attachedToIndex->x = part.attachedToPart;
        links->attachedToIndex->y = part.attachedToPoint;
        // The points start out free, and their number is the range the second pass checks against.
        for (int k = 0; k < part.attachmentPointCount; ++k)
            links->attachmentPoints->push_back(std::make_shared<SerializedAttachmentPoint>());
        record->attachmentControllers->push_back(links);
    }
    // The other end of each link, once every part's points exist. The loader refuses links
    // that cannot hold; one made in code that points nowhere leaves its part hanging free.
    for (int i = 0; i < count; ++i) {
        // Example: part 0 has two points and hangs on the heart (-1, 0), and part 1 hangs on (0,
        // 1). This pass sets the heart's point to occupier 0 and part 0's points[1] to occupier 1.
        const StartingPart& part = parts[i];
        if (part.attachedToPart < 0) {
            record->heartAttachmentPoint = Occupied(i);
            continue;
        }
        auto& links = *(*record->attachmentControllers)[i];
        if (part.attachedToPart >= count) {
            // Clearing this end keeps the two in agreement: no point names the part, so the part
            // must not name a point.
            links.attachedToIndex = nullptr;
            continue;
        }
        auto& points = *(*record->attachmentControllers)[part.attachedToPart]->attachmentPoints;
        if (part.attachedToPoint >= 0 && part.attachedToPoint < static_cast<int>(points.size()))
            points[part.attachedToPoint] = Occupied(i);
        else
            links.attachedToIndex = nullptr;
    }
    return record;
}

std::optional<engine::AssetProblem>
StartingCreature::FindLinkFault(const StartingCreature& creature) {
    // Pairs of part and point that are already in use; the heart's single point is (-1, 0).
    std::set<std::pair<int, int>> taken;
    for (std::size_t i = 0; i < creature.parts.size(); ++i) {
        const StartingPart& part = creature.parts[i];
        const std::string at = "parts[" + std::to_string(i) + "].";
        if (part.item.itemBlueprintId.empty())
            return engine::AssetProblem{at + "item.itemBlueprintId", "no item type is named"};
        // Allowing only earlier parts rules out loops and a part hanging on itself, and means
        // parts[0] can hang only on the heart. It also keeps the index in the next statement
        // within the list.
        if (part.attachedToPart < -1 || part.attachedToPart >= static_cast<int>(i))
            return engine::AssetProblem{at + "attachedToPart",
                                        std::to_string(part.attachedToPart) +
                                            " is not an earlier part (an index from 0 to " +
                                            std::to_string(i) + " - 1, or -1 for the heart)"};
        // The heart counts as having one point, so a part on it passes only with attachedToPoint
        // 0.
        const int points =
            part.attachedToPart < 0 ? 1 : creature.parts[part.attachedToPart].attachmentPointCount;
        if (part.attachedToPoint < 0 || part.attachedToPoint >= points)
            return engine::AssetProblem{at + "attachedToPoint",
                                        std::to_string(part.attachedToPoint) +
                                            " is not a point of the part it hangs on (it has " +
                                            std::to_string(points) + ")"};
        // insert reports false when the pair is already there. Example: a second part with (-1, 0)
        // is refused, so only one part hangs directly on the heart.
        if (!taken.insert({part.attachedToPart, part.attachedToPoint}).second)
            return engine::AssetProblem{at + "attachedToPoint",
                                        "point " + std::to_string(part.attachedToPoint) +
                                            " already holds an earlier part"};
    }
    return std::nullopt;
}

void StartingCreature::Register(engine::Registry& r) {
    r.Record<StartingPart>("StartingPart")
        .Field("item", &StartingPart::item)
        .Field("position", &StartingPart::position)
        .Field("rotation", &StartingPart::rotation)
        .Field("localScale", &StartingPart::localScale)
        .Field("attachedToPart", &StartingPart::attachedToPart)
        .Field("attachedToPoint", &StartingPart::attachedToPoint)
        .Field("attachmentPointCount", &StartingPart::attachmentPointCount, {0, kMostPoints});
    r.Asset<StartingCreature>("StartingCreature")
        .Field("parts", &StartingCreature::parts)
        .Check(&StartingCreature::FindLinkFault);
}
