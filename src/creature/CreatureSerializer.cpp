/*
 * Converts between a live creature, linked by pointers, and a record, linked by list indices.
 * Saving runs from SaveCreature through SerializeCreature to StoreCreature, which finishes a new
 * record before it replaces the live one. Loading runs from GetCreature through
 * DeserializeCreature, which instantiates the creature template and hands it to a Rebuild. Both
 * directions depend on the record's three lists of poses, parts and links running in parallel,
 * entry i of each describing the same part.
 */
#include "creature/CreatureSerializer.h"

#include "core/GameManager.h"
#include "core/Mavret/TransformHelper.h"
#include "core/PersistentData.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/ItemQueryEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The one place that checks for the service. StoreCreature lets the exception pass to its caller,
// while DeserializeCreature catches it and builds nothing.
PersistentData& LiveData() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data)
        throw std::runtime_error("there is no PersistentData service to hold the save record");
    return *data;
}

// Lets a missing list be read as an empty one. The empty vector is static because a reference to
// it is returned and must outlive the call.
template <class T> const std::vector<T>& OrEmpty(const NullableList<T>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

// How far from the builder's platform a saved part may stand, on each axis. A part beyond
// (say at 1e38) stretches the physics world's bounds past what a float can hold, and then
// no ray cast hits anything: taps on the room's objects go nowhere.
constexpr float kFarthestPosition = 50;
// How much a saved part may shrink or grow. A scale of 0 makes a part nothing to touch, and
// a huge one has the same effect on the world's bounds as a far position.
constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 100;

// The limit is inclusive: (50, 0, -50) passes and (50.5, 0, 0) fails. NaN and infinity fail the
// finite test.
bool InReach(const Mavret::SerializedVector3& v) {
    auto ok = [](float c) { return std::isfinite(c) && std::abs(c) <= kFarthestPosition; };
    return ok(v.x) && ok(v.y) && ok(v.z);
}

// Uses %g so that the limits read as "50" and "0.01" in the log, without trailing zeros.
std::string Number(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", f);
    return text;
}

// A mirrored (negative) scale is a scale too.
bool SaneScale(const Mavret::SerializedVector3& v) {
    // The size is judged without its sign: -1 passes, while 0.005 and -200 fail.
    auto ok = [](float c) {
        return std::isfinite(c) && std::abs(c) >= kSmallestScale && std::abs(c) <= kLargestScale;
    };
    return ok(v.x) && ok(v.y) && ok(v.z);
}

// The rotation a saved quaternion stands for, made unit length: a longer or shorter one would
// also scale the part. Nothing when it is not finite or of zero length. The length is taken
// in double, where no float's square overflows.
std::optional<engine::Quat> Rotation(const Mavret::SerializedQuaternion& q) {
    // Each product has a double as its first factor, so the squaring is done in double too. For x,
    // y, z, w = 0, 0, 0, 2 the length is 2 and the result is the identity, w = 1.
    const double length =
        std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
    // One NaN or infinite component makes the whole length non-finite, so this single test covers
    // all four; the zero test prevents a division by zero below.
    if (!std::isfinite(length) || length == 0)
        return std::nullopt;
    // The constructor takes w first, unlike the x, y, z, w order used above.
    return engine::Quat(static_cast<float>(q.w / length), static_cast<float>(q.x / length),
                        static_cast<float>(q.y / length), static_cast<float>(q.z / length));
}

// One rebuild of a saved creature. Saved parts are placed first; then every link is taken
// from both of its saved ends and made only when they agree, so a damaged record can lose
// links but never leaves one end of a link dangling.
class Rebuild {
  public:
    // Keeps references to the record and the creature, so both must outlive the rebuild. The
    // catalogue may be null, and so may the heart's point when the creature's root has none.
    Rebuild(const SerializedCreature& record, Creature& creature, ItemQueryEngine* catalogue)
        : record_(record), creature_(creature), catalogue_(catalogue),
          heart_(creature.gameObject().GetComponent<AttachmentPoint>()) {}

    // Ids of saved parts kept aside because the catalogue lacks them.
    const std::vector<std::string>& unknownIds() const { return unknownIds_; }

    // What was dropped, one line each.
    std::vector<std::string> Run() {
        const auto& parts = OrEmpty(record_.bodyParts);
        const auto& poses = OrEmpty(record_.transforms);
        const auto& links = OrEmpty(record_.attachmentControllers);
        // A missing list is reported, but a present and empty one is simply a creature without
        // parts.
        if (!record_.bodyParts)
            Drop("its list of body parts is missing");
        if (poses.size() != parts.size())
            Drop(Count(poses.size(), "pose") + " for " + Count(parts.size(), "part") +
                 "; parts without one stay at the origin, extra poses are ignored");
        if (links.size() != parts.size())
            Drop(Count(links.size(), "link record") + " for " + Count(parts.size(), "part") +
                 "; parts without one hang on nothing, extra records are ignored");

        // Takes its full size before anything is placed, so that saved indices keep their meaning
        // when a part is left out: if part 1 of three fails, the list is {p0, null, p2} and index
        // 2 still finds the third part.
        placed_.assign(parts.size(), nullptr);
        for (std::size_t i = 0; i < parts.size(); ++i)
            Place(static_cast<int>(i), parts[i].get(), i < poses.size(),
                  i < poses.size() ? poses[i] : nullptr,
                  i < links.size() ? links[i].get() : nullptr);

        if (heart_)
            names_[heart_] = "the heart's point";
        // Claims are gathered only after the placing loop is done, because a link may name a part
        // with a higher index than its own.
        HeartClaim();
        for (std::size_t i = 0; i < placed_.size() && i < links.size(); ++i)
            if (placed_[i])
                LinkClaims(static_cast<int>(i), links[i].get());
        Link();
        // Empties the member, and the claims are not cleared either, so a Rebuild object serves
        // for one run.
        return std::move(dropped_);
    }

  private:
    static std::string Count(std::size_t n, const std::string& what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    }
    static std::string PartName(int i) { return "part " + std::to_string(i); }
    void Drop(const std::string& what) { dropped_.push_back(what); }

    // Gives null both for an index outside the list and for a part that was left out, so callers
    // need a single test for either case.
    BodyPart* PartAt(int index) const {
        return index >= 0 && index < static_cast<int>(placed_.size()) ? placed_[index] : nullptr;
    }

    // `listed`: the pose list reaches index i (a shorter list is reported once, above).
    void Place(int i, const SerializedBodyPart* saved, bool listed,
               const std::shared_ptr<Mavret::SerializedTransform>& pose,
               const SerializedAttachmentController* links) {
        const SerializedItem* savedItem = saved ? saved->item.get() : nullptr;
        // Without an id there is nothing to look up or to write back, so the part is not kept
        // aside either.
        if (!savedItem || !savedItem->_itemBlueprintId) {
            Drop(PartName(i) + " names no item; it is left out");
            return;
        }
        const std::string& id = *savedItem->_itemBlueprintId;
        auto blueprint = catalogue_ ? catalogue_->GetItemById(id) : nullptr;
        if (!blueprint) {
            // Kept whole, and saved again with the creature; named once a run by the caller.
            creature_.unplacedParts.push_back(
                {saved->item, pose,
                 links ? static_cast<int>(OrEmpty(links->attachmentPoints).size()) : 0});
            // The same id is added once for each part that has it; DeserializeCreature filters out
            // the repeats.
            unknownIds_.push_back(id);
            return;
        }
        // Unlike a part with an unknown item, this one does not go into unplacedParts, so storing
        // the rebuilt creature writes no entry for it.
        if (!blueprint->ItemTemplate()) {
            Drop(PartName(i) + ": item '" + id + "' is without a part template; it is left out");
            return;
        }
        engine::Engine& e = creature_.engine();
        // The copy starts at the origin with the identity rotation, which is what the log lines
        // about an unusable pose rely on.
        engine::GameObject* copy = blueprint->ItemTemplate()->Instantiate(
            e, engine::Vec3(0), engine::Identity(), &creature_.gameObject());
        copy->SetActive(true);
        BodyPart* part = copy->GetComponent<BodyPart>();
        // The linking steps use the controller of a placed part without testing it again; this
        // check is what allows that.
        if (!part || !part->attachmentController) {
            copy->transform().SetParent(nullptr); // not a child of the creature while it goes
            e.Destroy(copy);
            Drop(PartName(i) + ": the template of item '" + id +
                 "' has no BodyPart with an AttachmentController; it is left out");
            return;
        }
        if (pose)
            Pose(i, *copy, *pose);
        else if (listed)
            Drop(PartName(i) + " has no pose; it stays at the origin");
        // Replaces the item the copy got in BodyPart::OnCreate, whose level came from the
        // template, by one with the saved level.
        auto item = std::make_shared<Item>(blueprint);
        item->SetUpgradeCount(savedItem->_upgradeCount);
        part->SetItem(std::move(item));
        creature_.AddBodyPart(part);
        // Only a part that passed all checks gets here. The two tables are inverses: placed_ turns
        // a saved index into a part for the claims, and index_ turns a part back into its index
        // for the log.
        placed_[i] = part;
        index_[part] = i;
        const auto& points = part->attachmentController->attachmentPoints;
        for (std::size_t k = 0; k < points.size(); ++k)
            if (AttachmentPoint* p = points[k].get())
                names_[p] = "point " + std::to_string(k) + " of " + PartName(i);
    }

    // Whatever of the pose is usable is applied; the rest stays as the copy was made.
    void Pose(int i, engine::GameObject& copy, const Mavret::SerializedTransform& pose) {
        // Position, rotation and scale are tested one by one, so a bad position does not cost the
        // part its rotation or scale.
        engine::Transform& t = copy.transform();
        if (pose.position && InReach(*pose.position))
            t.SetPosition(Mavret::TransformHelper::ToRealVector3(*pose.position));
        else
            Drop(PartName(i) + " has no usable position (each coordinate finite, within " +
                 Number(kFarthestPosition) + " of the origin); it stays at the origin");
        if (auto rotation = pose.rotation ? Rotation(*pose.rotation) : std::nullopt)
            t.SetRotation(*rotation);
        else
            Drop(PartName(i) + " has no usable rotation; it keeps the identity rotation");
        if (pose.localScale && SaneScale(*pose.localScale))
            t.localScale = Mavret::TransformHelper::ToRealVector3(*pose.localScale);
        else
            Drop(PartName(i) + " has no usable scale (each factor finite, " +
                 Number(kSmallestScale) + " to " + Number(kLargestScale) +
                 " either way); it keeps its template's scale");
    }

    // A point that says a part hangs on it.
    void ClaimPoint(AttachmentPoint* point, const SerializedAttachmentPoint& saved) {
        // A free point makes no claim, and its occupier index is not looked at.
        if (!saved.isOccupied)
            return;
        // Only notes the claim. Nothing is attached until Link has compared it with what the part
        // says.
        if (BodyPart* part = PartAt(saved.occupierIndex))
            pointClaims_.push_back({point, part});
        else
            Drop(names_[point] + " holds part " + std::to_string(saved.occupierIndex) +
                 ", which is not placed; the point is left free");
    }

    void HeartClaim() {
        if (!record_.heartAttachmentPoint) {
            Drop("the heart's point has no record; it is left free");
            return;
        }
        // Without a heart point there is something to report only if the record has a part hanging
        // there.
        if (!heart_) {
            if (record_.heartAttachmentPoint->isOccupied)
                Drop("the creature template has no heart point; the heart's link is dropped");
            return;
        }
        ClaimPoint(heart_, *record_.heartAttachmentPoint);
    }

    void LinkClaims(int i, const SerializedAttachmentController* saved) {
        BodyPart* part = placed_[i];
        if (!saved) {
            Drop(PartName(i) + " has no link record; it hangs on nothing and its points are free");
            return;
        }
        const auto& own = part->attachmentController->attachmentPoints;
        // A part without this index makes no claim and hangs on nothing. If a point claims it all
        // the same, Link drops that point's claim.
        if (const SerializedAttachmentPointIndex* at = saved->attachedToIndex.get())
            if (AttachmentPoint* point = PointAt(i, *at))
                partClaims_[part] = point;

        const auto& points = OrEmpty(saved->attachmentPoints);
        if (points.size() != own.size())
            Drop(PartName(i) + " has " + Count(points.size(), "saved point") + " but " +
                 std::to_string(own.size()) + " on its template; the unmatched ones are free");
        // Runs to the shorter of the two lists. With 3 saved points and 2 on the template, points
        // 0 and 1 are matched and the third saved one is ignored.
        for (std::size_t k = 0; k < points.size() && k < own.size(); ++k) {
            AttachmentPoint* point = own[k].get();
            if (!point)
                continue; // a hole in the template's list; nothing can hang there
            if (points[k])
                ClaimPoint(point, *points[k]);
            else
                Drop(names_[point] + " has no record; it is left free");
        }
    }

    // The point a part says it hangs on, or null (and a line) when it names none that exists.
    AttachmentPoint* PointAt(int i, const SerializedAttachmentPointIndex& at) {
        const std::string where = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        // An x of -1 stands for the heart, as GetAttachmentPointIndex writes it for a point
        // without an owning part. The heart has a single point, so y is not read. Other negative
        // values fall through to PartAt, which finds nothing.
        if (at.x == -1) {
            if (!heart_)
                Drop(PartName(i) + " hangs on the heart, but the template has no heart point");
            return heart_;
        }
        BodyPart* owner = PartAt(at.x);
        if (!owner) {
            Drop(PartName(i) + " hangs on point " + where +
                 " of a part that is not placed; "
                 "it hangs on nothing");
            return nullptr;
        }
        // A part cannot hang on itself. Refusing its claim here also defeats a matching claim by
        // the point, since Link needs both.
        if (owner == placed_[i]) {
            Drop(PartName(i) + " hangs on its own point " + where + "; it hangs on nothing");
            return nullptr;
        }
        const auto& points = owner->attachmentController->attachmentPoints;
        // An index out of range and a hole in the list both end as null: y = 5 on a part with 4
        // points names nothing.
        AttachmentPoint* point =
            at.y >= 0 && at.y < static_cast<int>(points.size()) ? points[at.y].get() : nullptr;
        if (!point)
            Drop(PartName(i) + " hangs on point " + where + ", but part " + std::to_string(at.x) +
                 " has " + Count(points.size(), "point") + "; it hangs on nothing");
        return point;
    }

    // Walks the claims of the points and looks up what each claimed part says. If points 0 and 2
    // of part 0 both claim part 1, and part 1 names point 0, then point 0 gets the part and point
    // 2 is dropped with a log line. As a part names at most one point, it is attached at most
    // once.
    void Link() {
        std::map<const BodyPart*, bool> linked;
        for (const auto& [point, part] : pointClaims_) {
            auto claim = partClaims_.find(part);
            if (claim != partClaims_.end() && claim->second == point) {
                part->attachmentController->SetAttachmentAndClose(point, part);
                linked[part] = true;
            } else {
                Drop(names_[point] + " holds " + PartName(index_[part]) +
                     ", which does not hang on it; the point is left free");
            }
        }
        // The second pass finds claims made by the part alone. The map is ordered by address, so
        // the order of these log lines can differ between runs.
        for (const auto& [part, point] : partClaims_)
            if (!linked[part])
                Drop(PartName(index_[part]) + " hangs on " + names_[point] +
                     ", which does not hold it; it hangs on nothing");
    }

    struct PointClaim {
        AttachmentPoint* point;
        BodyPart* part;
    };

    // The pointers and references below own nothing; the creature and its parts belong to the
    // engine's objects.
    const SerializedCreature& record_;
    Creature& creature_;
    ItemQueryEngine* catalogue_;
    AttachmentPoint* heart_;
    std::vector<BodyPart*> placed_;                       // by saved index; null where left out
    std::map<const BodyPart*, int> index_;                // saved index of each placed part
    std::map<const AttachmentPoint*, std::string> names_; // for the log
    // A list, not a map by part, since a damaged record may have several points claiming the same
    // part.
    std::vector<PointClaim> pointClaims_;
    std::map<const BodyPart*, AttachmentPoint*> partClaims_;
    std::vector<std::string> dropped_;
    std::vector<std::string> unknownIds_;
};

} // namespace

// A null callback is allowed; otherwise it is called once, before this method returns.
void CreatureSerializer::SaveCreature(Creature* _creature,
                                      const std::function<void(bool)>& callback) {
    try {
        if (!_creature)
            throw std::runtime_error("there is no creature to save");
        SerializeCreature(*_creature);
    } catch (const std::exception& e) {
        engine().log().Error(std::string("CreatureSerializer: the creature was not saved: ") +
                             e.what());
        if (callback)
            callback(false);
        return;
    }
    // Stays outside the try block, so that an exception from the callback is not taken for a
    // failed save and answered with a second call.
    if (callback)
        callback(true);
}

// The live record is replaced before the file is written, and a failed write does not bring the
// old one back.
void CreatureSerializer::SerializeCreature(Creature& _creature) {
    StoreCreature(_creature);
    if (!LiveData().SaveFile())
        throw std::runtime_error("the save file could not be written");
}

void CreatureSerializer::StoreCreature(Creature& _creature) {
    PersistentData& data = LiveData();
    auto record = std::make_shared<::SerializedCreature>();
    // Must be set before the first point is saved, because ConvertBodyPartToIndex counts through
    // this creature's parts.
    _creatureToSerialize = &_creature;

    // A part destroyed while still listed is gone from the creature: it is left out, and
    // the indices count only the parts that are written.
    std::vector<BodyPart*> parts;
    // With a list of {A, destroyed, C}, A is written as 0 and C as 1. ConvertBodyPartToIndex has
    // to count the same way, or links would name the wrong part.
    for (std::size_t i = 0; i < _creature.bodyParts.size(); ++i) {
        BodyPart* part = _creature.bodyParts[i].get();
        if (!part)
            continue;
        // The item is dereferenced further down. The number in the message is the position in
        // bodyParts, destroyed entries included.
        if (!part->Item())
            throw std::runtime_error("body part " + std::to_string(i) + " ('" +
                                     part->gameObject().name + "') holds no item");
        parts.push_back(part);
    }
    auto savePoint = [this](const AttachmentPoint& point) {
        auto s = std::make_shared<SerializedAttachmentPoint>();
        // A point whose occupant was destroyed holds nothing.
        s->isOccupied = point.isOccupied && point.occupiedBy;
        if (s->isOccupied)
            s->occupierIndex = ConvertBodyPartToIndex(point.occupiedBy.get());
        return s;
    };

    if (const auto* heart = _creature.gameObject().GetComponent<AttachmentPoint>())
        record->heartAttachmentPoint = savePoint(*heart);
    // This loop and the two after it go through the same list in the same order, which keeps the
    // three record lists parallel.
    for (BodyPart* part : parts)
        record->transforms->push_back(Mavret::TransformHelper::Serialize(part->transform()));
    for (BodyPart* part : parts) {
        auto saved = std::make_shared<SerializedBodyPart>();
        saved->item = std::make_shared<SerializedItem>(SerializedItem::From(*part->Item()));
        record->bodyParts->push_back(std::move(saved));
    }
    for (BodyPart* part : parts) {
        auto links = std::make_shared<SerializedAttachmentController>();
        // A part without a controller still gets an empty link record, since skipping it would
        // shift the links of the parts after it.
        if (AttachmentController* controller = part->attachmentController.get()) {
            if (const AttachmentPoint* at = controller->attachedTo.get()) {
                // Expects a part's points to be direct children of the part's object. The heart's
                // point sits on the creature's root, so no owner is found and x becomes -1.
                const engine::GameObject* parent = at->gameObject().transform().parent();
                const BodyPart* owner = parent ? parent->GetComponent<BodyPart>() : nullptr;
                // The point's attachmentPointIndex must equal its position in its controller's
                // list, because the rebuild uses the number to look the point up there.
                links->attachedToIndex = GetAttachmentPointIndex(owner, at->attachmentPointIndex);
            }
            for (const auto& point : controller->attachmentPoints) {
                // Skipping the entry would renumber the points after it, so the whole save is
                // given up instead.
                if (!point)
                    throw std::runtime_error("body part '" + part->gameObject().name +
                                             "' lists an attachment point that does not exist");
                links->attachmentPoints->push_back(savePoint(*point));
            }
        }
        record->attachmentControllers->push_back(std::move(links));
    }
    // Parts of a type this catalogue lacks go back as they were loaded, hanging on nothing.
    for (const UnplacedPart& kept : _creature.unplacedParts) {
        // Kept parts come after the placed ones and so do not move their indices: with 3 placed
        // and 2 kept, the kept ones are 3 and 4, and no link names them. A missing pose is filled
        // with a default one to keep the lists equally long.
        record->transforms->push_back(kept.pose ? kept.pose
                                                : std::make_shared<Mavret::SerializedTransform>());
        auto saved = std::make_shared<SerializedBodyPart>();
        saved->item = kept.item;
        record->bodyParts->push_back(std::move(saved));
        auto links = std::make_shared<SerializedAttachmentController>();
        // Writes as many free points as were loaded, so that the count can match the template's
        // once the item is known again.
        for (int k = 0; k < kept.pointCount; ++k)
            links->attachmentPoints->push_back(std::make_shared<SerializedAttachmentPoint>());
        record->attachmentControllers->push_back(std::move(links));
    }

    // Reached only when the record is complete. Everything above that throws leaves the live
    // record as it was.
    _serializedCreature = record;
    data.liveSaveData->serializedCreature = std::move(record);
}

// Each call builds another creature; nothing here destroys the one built before.
Creature* CreatureSerializer::GetCreature() {
    DeserializeCreature();
    return _creatureToVisualize.get();
}

void CreatureSerializer::DeserializeCreature() {
    // Cleared first, so that each early return below leaves null and not the creature of an
    // earlier call.
    _creatureToVisualize = nullptr;
    auto& log = engine().log();
    std::shared_ptr<::SerializedCreature> record;
    try {
        record = LiveData().liveSaveData->serializedCreature;
    } catch (const std::exception& e) {
        log.Error(std::string("CreatureSerializer: no creature to rebuild: ") + e.what());
        return;
    }
    if (!record) {
        log.Log("CreatureSerializer: the save record holds no creature; a bare heart is built");
        // The empty record serves this rebuild and LastRecord; it is not put into the live save
        // data.
        record = std::make_shared<::SerializedCreature>();
    }
    _serializedCreature = record;
    if (!creatureTemplate) {
        log.Error("CreatureSerializer: no creatureTemplate is set; no creature is built");
        return;
    }
    engine::GameObject* root = creatureTemplate->Instantiate(engine());
    Creature* creature = root->GetComponent<Creature>();
    if (!creature) {
        // The instance already exists in the engine, so it has to be removed before giving up.
        engine().Destroy(root);
        log.Error("CreatureSerializer: creatureTemplate '" + creatureTemplate->name() +
                  "' has no Creature; no creature is built");
        return;
    }
    // A null catalogue does not stop the rebuild: parts that name an item are then kept aside as
    // unknown.
    ItemQueryEngine* catalogue = GameManager::Service(&GameManager::ItemQueryEngine);
    Rebuild rebuild(*record, *creature, catalogue);
    for (const std::string& line : rebuild.Run())
        log.Warning("CreatureSerializer: saved creature: " + line);
    // Read after Run, which fills the list. The insert succeeds only for an id not yet in the set,
    // so later rebuilds by this component do not repeat the warning.
    for (const std::string& id : rebuild.unknownIds())
        if (_reportedUnknownIds.insert(id).second)
            log.Warning("CreatureSerializer: saved creature: item '" + id +
                        "' is not in the catalogue; the part stays in the save but is not built");
    _creatureToVisualize = creature;
}

int CreatureSerializer::ConvertBodyPartToIndex(const BodyPart* _part) const {
    const Creature* creature = _creatureToSerialize.get();
    // The test for a null part is needed, because the handle of a destroyed part also gives null
    // and would match it in the loop.
    if (!creature || !_part)
        return -1;
    int index = 0; // among the parts that still exist, as they are written
    for (const engine::Ref<BodyPart>& p : creature->bodyParts) {
        if (p.get() == _part)
            return index;
        // An empty handle does not advance the index, in step with StoreCreature, which leaves
        // such parts out.
        if (p)
            ++index;
    }
    return -1;
}

std::shared_ptr<SerializedAttachmentPointIndex>
CreatureSerializer::GetAttachmentPointIndex(const BodyPart* _part, int _index) const {
    // A null part gives x = -1, which PointAt reads as the heart.
    auto index = std::make_shared<SerializedAttachmentPointIndex>();
    index->x = ConvertBodyPartToIndex(_part);
    index->y = _index;
    return index;
}

// Only the template is authored; the other fields are working state that starts empty.
void CreatureSerializer::Register(engine::Registry& r) {
    r.Component<CreatureSerializer>("CreatureSerializer")
        .Field("creatureTemplate", &CreatureSerializer::creatureTemplate);
}
