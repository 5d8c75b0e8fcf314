#pragma once
// Sets up a battle against an authored enemy when its scene starts: the player's creature
// rebuilt from the save record on its spot with the stored maximum HP as its HP, the enemy
// template on the enemy spot facing it, the intention sign above the enemy, then the battle.
// The campaign's room set-up takes this over for campaign rooms.
#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class Registry;
}
class BattleManager;
class IntentionSign;

class BattleRoomSetup : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleManager> battleManager;
    engine::Ref<IntentionSign> intentionSign;
    engine::Ref<engine::GameObject> playerSpawnMarker;
    engine::Ref<engine::GameObject> enemySpawnMarker;
    engine::TemplateRef enemy; // the authored enemy
    float ySpaceBetweenCreatureAndIntentionSign = 0.5f;

    void OnStart() override;

  private:
    // Why the battle cannot be set up, or empty.
    std::string Missing() const;
};
