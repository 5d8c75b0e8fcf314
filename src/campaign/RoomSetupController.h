#pragma once
// Builds the room of the campaign scene when it starts: the player's creature on its spot
// with the HP it carries, then what the current room's kind needs (an enemy and the battle,
// or one of the room objects the player touches), and counts the room for advertisements.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace engine {
class Registry;
}
class BattleManager;
class CampaignManager;
class Creature;
class EnemyCreatureGenerator;
class IntentionSign;
class UIRoomHint;
class RoomPostBattleController;
struct Room;

class RoomSetupController : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleManager> battleManager;
    engine::Ref<EnemyCreatureGenerator> enemyCreatureGenerator;
    engine::Ref<RoomPostBattleController> roomPostBattleController;
    engine::Ref<engine::GameObject> bonfire;
    engine::Ref<engine::GameObject> crossroadsPost;
    engine::Ref<engine::GameObject> deadendPost;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::GameObject> playerSpawnMarker;
    engine::Ref<engine::GameObject> enemySpawnMarker;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<IntentionSign> intentionSign;
    float ySpaceBetweenGroundAndCreatures = 0.3f;
    float ySpaceBetweenCreatureAndIntentionSign = 0.5f;
    engine::Ref<engine::GameObject> levelIntroCurtain;
    engine::Ref<UIRoomHint> roomHint; // says which object to tap; may be unset
    engine::Ref<CampaignManager> _campaignManager;

    // A raise that has not reached its height after this many steps of 0.1 gives up: the
    // data cannot satisfy it.
    static constexpr int kMaxRaiseSteps = 1000;
    static constexpr float kRaiseStep = 0.1f;

    void OnCreate() override;
    void OnStart() override;

    void RaiseUntilLowestPointIsAboveGround(Creature& creatureToRaise, float preferredHeight);
    float GetLowestPoint(const Creature& creatureToRaise) const;
    float GetHighestPoint(const Creature& creatureToTest) const;
    void LoadRoom(const Room& roomToLoad);

  private:
    bool InstantiatePlayer();
    void SetPlayerHpFromCampaignHp(Creature& player);
    // The maximum from the parts; a creature without parts takes the stored maximum.
    void RecomputePlayerMaxHp();
    // Places the enemy made from `premade`, or a generated one without it; false (logged)
    // when there is none to fight.
    bool InstantiateEnemy(const engine::TemplateRef& premade);
    bool InstantiateBoss(const Room& room);
    bool PlaceEnemy(engine::GameObject* enemyObject, float preferredHeight);
    void SetIntentionSignPosition();
    void SetupBattle();
    void SetupBonfire();
    void SetupChestRoom();
    void SetupBossRoom(const Room& room);
    void SetupCrossroads();
    void SetupDeadend();
    void SetupPrologueRoom(const Room& room);
    // Hides End Turn and the enemy's HP bar, and shows the room object.
    void ShowRoomObject(const engine::Ref<engine::GameObject>& roomObject, const char* hint);
    float GroundHeight() const;
    void CountRoom();
    void Fail(const std::string& why);
};
