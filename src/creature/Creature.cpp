#include "creature/Creature.h"

#include "core/HitPoints.h"
#include "creature/BodyPart.h"
#include "creature/HeartController.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void Creature::OnCreate() {
    heartController = gameObject().GetComponent<HeartController>();
}

void Creature::AddBodyPart(BodyPart* _part) {
    bodyParts.emplace_back(_part);
}

void Creature::RemoveBodyPart(BodyPart* _part) {
    auto it = std::find_if(bodyParts.begin(), bodyParts.end(),
                           [_part](const engine::Ref<BodyPart>& p) { return p.get() == _part; });
    if (it != bodyParts.end())
        bodyParts.erase(it);
}

int Creature::CalculateMaxHp() {
    // A part that holds no item counts as health 0. A destroyed part is no longer a part: it
    // would drag the mean down. Each health is at most HitPoints::kMost, so the sum cannot
    // overflow 64 bits; a creature with parts has a maximum of at least 1.
    long long sum = 0;
    int count = 0;
    for (const auto& ref : bodyParts) {
        BodyPart* part = ref.get();
        if (!part)
            continue;
        ++count;
        if (part->Item())
            sum += HitPoints::Amount(part->Item()->WorkingStats().Health());
    }
    const int maxHp = count == 0 ? 0 : HitPoints::Maximum(sum / count);
    battleStats.SetMaxHp(maxHp);
    return maxHp;
}

bool Creature::HasBodyParts() const {
    return std::any_of(bodyParts.begin(), bodyParts.end(),
                       [](const engine::Ref<BodyPart>& p) { return static_cast<bool>(p); });
}

void Creature::ReceiveDamage(int _damage) {
    const std::int64_t remainder = std::int64_t{battleStats.Block()} - _damage;
    battleStats.SetBlock(static_cast<int>(std::clamp<std::int64_t>(remainder, 0, 999)));
    if (remainder < 0)
        battleStats.SetCurrentHp(
            static_cast<int>(std::max<std::int64_t>(battleStats.CurrentHp() + remainder, INT_MIN)));
}

void Creature::DealDamage(int _damage, Creature& _target) {
    _target.ReceiveDamage(_damage);
}

float Creature::GetFurthestBodyPartOffset() const {
    const engine::Vec3 root = transform().position();
    float furthest = 0;
    for (const auto& ref : bodyParts)
        if (BodyPart* part = ref.get())
            furthest = std::max(furthest, glm::distance(root, part->transform().position()));
    return furthest;
}

engine::Vec3 Creature::GetBlockfieldScale() const {
    const float s = std::max(1.5f, GetFurthestBodyPartOffset());
    return engine::Vec3(2 * s);
}

void Creature::Register(engine::Registry& r) {
    // An authored creature (an enemy template) lists its parts; built ones add them.
    r.Component<Creature>("Creature").Field("bodyParts", &Creature::bodyParts);
}
