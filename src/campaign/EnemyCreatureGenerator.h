#pragma once
// Makes the enemy of a battle room from the active campaign's habitat: a plain animal, or a
// mutant whose marked spots grow extra parts, the more often the more contaminated the
// region is. Parts are joined with the builder's geometry, with a turn of its own for a
// Limb on a Bottom point.
#include "campaign/MutationPointRestriction.h"
#include "campaign/RegionHabitat.h"
#include "creature/AttachmentPointOrientation.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Registry;
} // namespace engine

class AttachmentPoint;
class BodyPart;
class Creature;

class EnemyCreatureGenerator : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::AssetRef<RegionHabitat> _regionHabitat;
    engine::Ref<Creature> _enemyCreature; // the mutant being assembled

    // Takes the habitat of the campaign being played.
    void OnCreate() override;
    // The new enemy's root, at the origin with the identity rotation; nullptr (and a log
    // line) when the habitat has nothing to make one from.
    engine::GameObject* Generate();

    engine::GameObject* GetNormalAnimal();
    engine::GameObject* GetMutatedAnimal();
    // A new part with a new item from the restriction's candidate list; nullptr when that
    // list is empty or its entry has no template.
    BodyPart* GetABodyPart(MutationPointRestriction restriction);
    void MontagePart(engine::GameObject& spot, AttachmentPoint& point, BodyPart& part);
    static engine::Quat GetRotation(const AttachmentPoint& point, const BodyPart& part,
                                    const engine::Vec3& direction,
                                    const engine::GameObject& partObject);
    static void CustomAssembly(engine::GameObject& partObject, const engine::Vec3& target,
                               const BodyPart& part, const AttachmentPoint& point);

  private:
    // A copy of `list[drawn index]` at the origin; nullptr for an empty list or entry.
    engine::GameObject* Copy(const std::vector<engine::TemplateRef>& list, const char* what);
    void Say(const std::string& line);
};
