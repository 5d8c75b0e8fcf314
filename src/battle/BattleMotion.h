#pragma once
// How the battling creatures move: they breathe while the battle lasts, flash when struck
// and darken once beaten. Each creature gets an animator with the clips set here the first
// time the battle sees it; the builder's creatures, which nothing here sees, stand still.
#include "core/Turn.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/ui/AnimationClip.h"

#include <vector>

namespace engine {
class Animator;
class Registry;
} // namespace engine

class BattleManager;
class Creature;

class BattleMotion : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleManager> battleManager;
    engine::AssetRef<engine::AnimationClip> breathe; // loops while the creature stands
    engine::AssetRef<engine::AnimationClip> hit;
    engine::AssetRef<engine::AnimationClip> beaten;

    void OnUpdate() override;
    // A hit landed on the side that was struck.
    void Struck(Turn struck);

  private:
    engine::Animator* AnimatorOf(Creature& creature);

    struct Seen {
        engine::Ref<Creature> creature;
        bool stood = false; // seen with HP above 0, so a fall to 0 is a defeat
        bool beaten = false;
    };
    std::vector<Seen> seen_;
};
