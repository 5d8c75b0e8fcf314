/*
 * Builds an enemy from the habitat that OnCreate takes from the active campaign. Generate draws a
 * number against the contamination level and copies either a plain animal or a mutation template.
 * For a mutant, GetMutatedAnimal walks the marker's spots, GetABodyPart makes a part for a spot,
 * and MontagePart places, turns and links it. MontagePart relies on _enemyCreature, which
 * GetMutatedAnimal sets first, and on the spot having a parent. A fault in a single spot is logged
 * and leaves that spot empty, while the rest of the animal is still built.
 */
#include "campaign/EnemyCreatureGenerator.h"

#include "campaign/CampaignManager.h"
#include "campaign/MutationMarker.h"
#include "campaign/MutationPoint.h"
#include "core/GameManager.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Mavret/Trigonometry.h"
#include "engine/Registry.h"
#include "items/ItemBlueprint.h"

using engine::Euler;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Without a campaign the habitat stays as it is, and an empty one is reported later by Generate.
void EnemyCreatureGenerator::OnCreate() {
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    if (run && run->activeCampaign)
        _regionHabitat = run->activeCampaign->RegionHabitat();
}

GameObject* EnemyCreatureGenerator::Generate() {
    if (!_regionHabitat) {
        Say("no habitat (no campaign being played, or one without a regionHabitat)");
        return nullptr;
    }
    // The upper bound is exclusive, so r runs from 0 to 100. At a contamination level of 30 the
    // values 0 to 30 make a mutant, 31 of the 101 possible ones.
    const int r = engine().random().Range(0, 101);
    const bool mutant = r <= _regionHabitat->contaminationLevel;
    // A region that lacks one kind of animal makes the other kind rather than nothing.
    if (mutant && !_regionHabitat->mutationTemplates.empty())
        return GetMutatedAnimal();
    if (!_regionHabitat->animalsInRegion.empty())
        return GetNormalAnimal();
    // Reached when there are no plain animals. If there are no mutation templates either, Copy
    // logs it and the result is nullptr.
    return GetMutatedAnimal();
}

GameObject* EnemyCreatureGenerator::GetNormalAnimal() {
    return Copy(_regionHabitat->animalsInRegion, "animalsInRegion");
}

GameObject* EnemyCreatureGenerator::GetMutatedAnimal() {
    GameObject* animal = Copy(_regionHabitat->mutationTemplates, "mutationTemplates");
    if (!animal)
        return nullptr;
    MutationMarker* marker = animal->GetComponent<MutationMarker>();
    _enemyCreature = animal->GetComponent<Creature>();
    // Both are needed: the marker lists the spots, and the creature takes the new parts. The copy
    // is already in the scene, so it is returned unmutated rather than dropped.
    if (!marker || !_enemyCreature) {
        Say("mutation template '" + animal->name + "' has no " +
            (marker ? "Creature" : "MutationMarker") + "; it fights as a plain animal");
        return animal;
    }
    const int level = _regionHabitat->contaminationLevel;
    for (const auto& ref : marker->mutationPoints) {
        MutationPoint* spot = ref.get();
        if (!spot)
            continue;
        // Forced spots skip the draw altogether. At level 30 an optional spot stays empty for
        // draws 31 to 100, and each optional spot draws anew.
        if (spot->mutationPointRequirement == MutationPointRequirement::Optional &&
            engine().random().Range(0, 101) > level)
            continue;
        // MutationPoint::OnCreate sets point to the spot's own object, so the fallback leads to
        // the same place when point is not set.
        GameObject* spotObject = spot->point.get() ? spot->point.get() : &spot->gameObject();
        AttachmentPoint* point = spotObject->GetComponent<AttachmentPoint>();
        // MontagePart dereferences the parent without a test of its own, so a spot without one
        // must be stopped here.
        if (!point || !spotObject->transform().parent()) {
            Say("mutation spot '" + spotObject->name + "' has no " +
                (point ? "body part above it" : "AttachmentPoint") + "; it stays empty");
            continue;
        }
        if (BodyPart* part = GetABodyPart(spot->mutationPointRestriction))
            MontagePart(*spotObject, *point, *part);
    }
    return animal;
}

// Picks the candidate list by restriction, draws one blueprint from it, and joins a new Item to a
// new copy of the blueprint's template. The name kept beside the list serves only the log lines.
BodyPart* EnemyCreatureGenerator::GetABodyPart(MutationPointRestriction restriction) {
    const std::vector<engine::AssetRef<ItemBlueprint>>* list = nullptr;
    const char* name = "";
    switch (restriction) {
    case MutationPointRestriction::Head:
        list = &_regionHabitat->possibleHeads, name = "possibleHeads";
        break;
    case MutationPointRestriction::Limb:
        list = &_regionHabitat->possibleLimbs, name = "possibleLimbs";
        break;
    case MutationPointRestriction::Tail:
        list = &_regionHabitat->possibleTails, name = "possibleTails";
        break;
    // None lands here and draws from the combined list.
    default:
        list = &_regionHabitat->possiblePartsCombined, name = "possiblePartsCombined";
        break;
    }
    // Must come before the draw, which needs at least one entry; a list of 3 then gives an index
    // from 0 to 2.
    if (list->empty()) {
        Say(std::string("the habitat's ") + name + " is empty; the spot stays empty");
        return nullptr;
    }
    const auto& blueprint = (*list)[static_cast<std::size_t>(
        engine().random().Range(0, static_cast<int>(list->size())))];
    if (!blueprint || !blueprint->ItemTemplate()) {
        Say(std::string("an entry of the habitat's ") + name +
            " has no item template; the spot stays empty");
        return nullptr;
    }
    auto item = std::make_shared<Item>(blueprint);
    const engine::Template& partTemplate = *blueprint->ItemTemplate();
    // The copy keeps the template's own rotation, unlike the animals made by Copy, because
    // GetRotation turns a limb starting from that rotation.
    GameObject* copy = partTemplate.Instantiate(engine(), Vec3(0, 0, 0), partTemplate.rotation);
    BodyPart* part = copy->GetComponent<BodyPart>();
    if (!part) {
        Say("the template of item '" + blueprint->ItemBlueprintId() +
            "' has no BodyPart; the spot stays empty");
        // The copy already exists in the scene at this point, so it has to be destroyed or it
        // would stay behind at the origin.
        engine().Destroy(copy);
        return nullptr;
    }
    part->SetItem(std::move(item));
    return part;
}

// Starts the part at the centre of the body part that carries the spot, moved out by the pointing
// direction, then lets CustomAssembly draw it back in. The part becomes a child of the creature's
// root object, not of the body part it grows on.
void EnemyCreatureGenerator::MontagePart(GameObject& spot, AttachmentPoint& point, BodyPart& part) {
    GameObject& owner = *spot.transform().parent();
    const Vec3 centre = owner.transform().position();
    const Vec3 d = Mavret::Trigonometry::GetPointingDirection(spot, owner);
    GameObject& partObject = part.gameObject();
    partObject.transform().SetPosition(centre + d);
    partObject.transform().SetParent(&_enemyCreature->gameObject(), true);
    partObject.transform().SetRotation(GetRotation(point, part, d, partObject));
    CustomAssembly(partObject, centre, part, point);
    // The joint is recorded from both ends: the part's controller names the point, and the point
    // names the part. A part without a controller gets only the second link.
    if (AttachmentController* links = part.attachmentController.get())
        links->attachedTo = &point;
    point.isOccupied = true;
    point.occupiedBy = &part;
    _enemyCreature->AddBodyPart(&part);
}

// A limb's turn is multiplied on the left, so it applies on top of the rotation the part already
// has, about the outer axes. Bodies, and limbs on the sides not listed, Top among them, keep their
// rotation.
Quat EnemyCreatureGenerator::GetRotation(const AttachmentPoint& point, const BodyPart& part,
                                         const Vec3& direction, const GameObject& partObject) {
    const Quat r = partObject.transform().rotation();
    using O = AttachmentPointOrientation;
    const O side = point.attachmentPointOrientation;
    switch (part.bodyPartType) {
    case BodyPartType::Body:
        return r;
    case BodyPartType::Limb:
        switch (side) {
        case O::Right:
            return Euler(0, 180, 0) * r;
        case O::Front:
            return Euler(0, -270, 0) * r;
        case O::Back:
            return Euler(0, 270, 0) * r;
        case O::Bottom:
            return Euler(-90, 0, 0) * r;
        default:
            return r;
        }
    default: // Head or Tail
        // Heads and tails drop their own rotation: they get a fixed tilt on a Top point and
        // otherwise face along the direction, with y as up.
        if (side == O::Top)
            return Euler(-90, 0, 0);
        return engine::LookRotation(direction, Vec3(0, 1, 0));
    }
}

// Moves the part towards the target by at most distanceToBody, which is therefore the length of
// the step and not the gap that remains. From 5 units away with a distanceToBody of 2, the part
// ends 3 units from the target; with 6 it stops on the target instead of passing it.
void EnemyCreatureGenerator::CustomAssembly(GameObject& partObject, const Vec3& target,
                                            const BodyPart& part, const AttachmentPoint& point) {
    auto& t = partObject.transform();
    const Vec3 from = t.position();
    const Vec3 toTarget = target - from;
    const float distance = glm::length(toTarget);
    // A part already on the target has no direction to move in, and the division below would be by
    // zero.
    if (distance > 0)
        t.SetPosition(distance <= part.distanceToBody
                          ? target
                          : from + toTarget / distance * part.distanceToBody);
    if (part.bodyPartType != BodyPartType::Limb)
        return;
    using O = AttachmentPointOrientation;
    const O side = point.attachmentPointOrientation;
    // The modifiers are multiplied on the right, so they turn the limb about its own axes,
    // whatever turn GetRotation gave it.
    if (side == O::Right || side == O::Back)
        t.SetRotation(t.rotation() * Euler(part.mirrorModifier));
    else if (side == O::Top)
        t.SetRotation(t.rotation() * Euler(part.topModifier));
}

// `what` names the list in the log lines. The identity rotation replaces the template's own.
GameObject* EnemyCreatureGenerator::Copy(const std::vector<engine::TemplateRef>& list,
                                         const char* what) {
    if (list.empty()) {
        Say(std::string("the habitat's ") + what + " is empty");
        return nullptr;
    }
    const auto& chosen =
        list[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
    if (!chosen) {
        Say(std::string("an entry of the habitat's ") + what + " is empty");
        return nullptr;
    }
    return chosen->Instantiate(engine(), Vec3(0, 0, 0), engine::Identity());
}

void EnemyCreatureGenerator::Say(const std::string& line) {
    engine().log().Log("EnemyCreatureGenerator: " + line);
}

// No fields are declared: the habitat comes from the campaign in OnCreate, and the creature is set
// during generation.
void EnemyCreatureGenerator::Register(engine::Registry& r) {
    r.Component<EnemyCreatureGenerator>("EnemyCreatureGenerator");
}
