/*
 * Turns the run state's current room into a playable scene. OnStart builds the player first, then
 * LoadRoom picks a setup by room type: fights build an enemy, place the intention sign and start
 * the battle, while the peaceful kinds put the battle controls away and show an object to touch.
 * The battle manager is the shared state: player, enemy and AI are stored there and read back by
 * the HP and sign steps, so a creature must be in place before those run. Problems are logged
 * through Fail, and a fight without a usable enemy does not start.
 */
#include "campaign/RoomSetupController.h"

#include "campaign/UIRoomHint.h"

#include "ads/AdManager.h"
#include "battle/BattleCameraFrame.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "campaign/BossRoom.h"
#include "campaign/CampaignManager.h"
#include "campaign/EnemyCreatureGenerator.h"
#include "campaign/PrologueRoom.h"
#include "campaign/RoomPostBattleController.h"
#include "campaign/Widgets.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/HitPoints.h"
#include "core/PersistentData.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "creature/HeartController.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

void RoomSetupController::OnCreate() {
    // The tweens belong to the engine and not to this scene, so ones started earlier could
    // otherwise run on into the new room.
    engine().tweens().KillAll();
    _campaignManager = GameManager::Service(&GameManager::CampaignManager);
}

// Logs and nothing more: a caller that cannot go on has to return by itself.
void RoomSetupController::Fail(const std::string& why) {
    engine().log().Warning("RoomSetupController: " + why);
}

void RoomSetupController::OnStart() {
    // The code below uses both pointers without testing them again, so this check has to come
    // first.
    if (!_campaignManager || !battleManager) {
        Fail(!battleManager ? "no battleManager is set; no room is built"
                            : "no CampaignManager service; no room is built");
        // This early way out counts as well, so each start counts one room, whether it was built
        // or not.
        CountRoom();
        return;
    }
    // The bars are refreshed after the maximum is recomputed, because InstantiatePlayer itself
    // sets just the current HP.
    if (InstantiatePlayer()) {
        RecomputePlayerMaxHp();
        if (battleManager->battleCanvas)
            battleManager->battleCanvas->UpdateHpBars();
    }
    if (auto room = _campaignManager->GetCurrentRoom())
        LoadRoom(*room);
    else
        Fail("the run state names no room (pathway '" +
             (_campaignManager->currentPathway ? _campaignManager->currentPathway->name
                                               : std::string("none")) +
             "', index " + std::to_string(_campaignManager->roomIndex) + ")");
    CountRoom();
}

void RoomSetupController::CountRoom() {
    if (AdManager* ads = GameManager::Service(&GameManager::AdManager))
        ads->CountRoom();
    else
        Fail("no AdManager service; the room is not counted for advertisements");
}

bool RoomSetupController::InstantiatePlayer() {
    CreatureSerializer* serializer = GameManager::Service(&GameManager::CreatureSerializer);
    Creature* player = serializer ? serializer->GetCreature() : nullptr;
    if (!player) {
        Fail("the player's creature could not be built");
        return false;
    }
    // RecomputePlayerMaxHp finds the player through the battle manager, so this has to be set
    // before OnStart calls it.
    battleManager->player = player;
    // As in the builder, the heart shows only on a creature without parts: else it pokes out of
    // the body as a red cap.
    if (HeartController* heart = player->heartController.get())
        heart->ToggleHeartMesh();
    if (playerSpawnMarker)
        player->transform().SetPosition(playerSpawnMarker->transform().position());
    player->transform().SetRotation(engine::Identity());
    // The raise starts from the creature's present height, so it must follow the move to the spawn
    // marker.
    RaiseUntilLowestPointIsAboveGround(*player, ySpaceBetweenGroundAndCreatures);
    SetPlayerHpFromCampaignHp(*player);
    return true;
}

// Cuts the current HP down to the maximum but does not lift it: with a maximum of 425, a carried
// 500 becomes 425 and a carried 200 stays 200. A maximum of 0 does not clamp, as that would leave
// the player with no HP.
void RoomSetupController::RecomputePlayerMaxHp() {
    Creature* player = battleManager->player.get();
    if (!player)
        return;
    BattleStats& stats = player->battleStats;
    // CalculateMaxHp stands left of the && so that it runs for creatures with parts too. The
    // stored maximum steps in when the result is 0 and there are no parts; a creature with parts
    // keeps its own result.
    if (player->CalculateMaxHp() == 0 && player->bodyParts.empty()) {
        // A bare heart (a first start has no creature yet) would show a maximum of 0.
        PersistentData* data = GameManager::Service(&GameManager::PersistentData);
        if (data && data->liveSaveData->playerAttributes)
            stats.SetMaxHp(HitPoints::Maximum(data->liveSaveData->playerAttributes->_maxHp));
    }
    // The campaign HP starts at the saved maximum, which a damaged save may put above what
    // the creature can have.
    if (stats.MaxHp() > 0 && stats.CurrentHp() > stats.MaxHp())
        stats.SetCurrentHp(stats.MaxHp());
}

// Takes the carried HP as it is, even above the maximum. RecomputePlayerMaxHp does the clamping
// and therefore has to run afterwards.
void RoomSetupController::SetPlayerHpFromCampaignHp(Creature& player) {
    player.battleStats.SetCurrentHp(_campaignManager->PlayerCampaignHp());
}

// Without a ground object the ground counts as lying at height 0.
float RoomSetupController::GroundHeight() const {
    return ground ? ground->transform().position().y : 0.0f;
}

// Lifts the creature in steps of 0.1 until its lowest part is preferredHeight above the ground;
// one that is already high enough is not moved down. With the ground at 0, a height of 0.3 and the
// lowest part at -0.25, six steps bring that part to 0.35. GetLowestPoint reports at most
// ySpaceBetweenGroundAndCreatures, so preferredHeight plus the ground height must not exceed that
// gap, or the loop runs to its step limit.
void RoomSetupController::RaiseUntilLowestPointIsAboveGround(Creature& creatureToRaise,
                                                             float preferredHeight) {
    engine::Transform& t = creatureToRaise.transform();
    for (int step = 0; GetLowestPoint(creatureToRaise) - GroundHeight() < preferredHeight; ++step) {
        // Giving up leaves the creature where the steps took it, 100 units above its start (1000
        // steps of 0.1), and the caller carries on with it.
        if (step == kMaxRaiseSteps) {
            Fail("gave up raising '" + creatureToRaise.gameObject().name + "' after " +
                 std::to_string(kMaxRaiseSteps) + " steps: its lowest point cannot reach " +
                 std::to_string(preferredHeight) + " above the ground");
            return;
        }
        const engine::Vec3 p = t.position();
        t.SetPosition(engine::Vec3(p.x, p.y + kRaiseStep, p.z));
    }
}

// The search starts at the wanted gap and not at a huge number, so the result is capped there:
// parts at 0.5 and 0.9 give 0.3 with the default gap. A creature without parts gives the gap
// itself and, with the ground at 0, is not raised for it. Parts are measured at their transform
// positions, not at the edges of their meshes.
float RoomSetupController::GetLowestPoint(const Creature& creatureToRaise) const {
    float lowest = ySpaceBetweenGroundAndCreatures;
    for (const auto& part : creatureToRaise.bodyParts)
        if (part && part->transform().position().y < lowest)
            lowest = part->transform().position().y;
    return lowest;
}

// Starts at 0, so a creature without parts, or with all of them below 0, gives 0.
float RoomSetupController::GetHighestPoint(const Creature& creatureToTest) const {
    float highest = 0;
    for (const auto& part : creatureToTest.bodyParts)
        if (part && part->transform().position().y > highest)
            highest = part->transform().position().y;
    return highest;
}

// The room type and the class of the room object are separate facts, so the boss and prologue
// setups receive the room and check its class with a cast before using its data.
void RoomSetupController::LoadRoom(const Room& roomToLoad) {
    switch (roomToLoad.roomType) {
    case RoomType::Battle:
        SetupBattle();
        break;
    case RoomType::Bonfire:
        SetupBonfire();
        break;
    case RoomType::Chest:
        SetupChestRoom();
        break;
    case RoomType::Random:
        engine().log().Log("Random Room");
        break;
    case RoomType::Boss:
        SetupBossRoom(roomToLoad);
        break;
    case RoomType::Crossroads:
        SetupCrossroads();
        break;
    case RoomType::Deadend:
        SetupDeadend();
        break;
    case RoomType::Prologue:
        SetupPrologueRoom(roomToLoad);
        break;
    }
}

// A template wins over the generator, and a null one asks for a generated enemy. The rotation
// given to the copy is provisional, since PlaceEnemy sets its own. Callers start the battle on
// true alone.
bool RoomSetupController::InstantiateEnemy(const engine::TemplateRef& premade) {
    engine::GameObject* enemyObject = nullptr;
    if (premade)
        enemyObject = premade->Instantiate(engine(), engine::Vec3(0, 0, 0), premade->rotation);
    else if (enemyCreatureGenerator)
        enemyObject = enemyCreatureGenerator->Generate();
    if (!enemyObject) {
        Fail(premade ? "the enemy template could not be copied"
                     : "no enemy could be generated; no battle starts");
        return false;
    }
    return PlaceEnemy(enemyObject, ySpaceBetweenGroundAndCreatures);
}

bool RoomSetupController::InstantiateBoss(const Room& room) {
    // A room of another class gives a null boss here and so leaves by the same logged way as a
    // boss without a template.
    const auto* bossRoom = dynamic_cast<const BossRoom*>(&room);
    const auto& boss = bossRoom ? bossRoom->Boss() : nullptr;
    if (!boss || !boss->BossTemplate()) {
        Fail("the boss room '" + room.name + "' has no boss with a template; no battle starts");
        return false;
    }
    engine::GameObject* bossObject =
        boss->BossTemplate()->Instantiate(engine(), engine::Vec3(0, 0, 0), engine::Identity());
    return PlaceEnemy(bossObject, boss->BossPreferredHeight());
}

bool RoomSetupController::PlaceEnemy(engine::GameObject* enemyObject, float preferredHeight) {
    if (enemySpawnMarker)
        enemyObject->transform().SetPosition(enemySpawnMarker->transform().position());
    // Half a turn about the vertical axis, so the enemy faces the opposite way to the player, who
    // stands unrotated.
    enemyObject->transform().SetRotation(engine::Euler(0, -180, 0));
    Creature* enemy = enemyObject->GetComponent<Creature>();
    EnemyAI* ai = enemyObject->GetComponent<EnemyAI>();
    // Checked before anything is stored, so the battle manager gets both the creature and its AI
    // or neither. The object is destroyed on failure, or a figure that cannot fight would stay in
    // the room.
    if (!enemy || !ai) {
        Fail("the enemy '" + enemyObject->name +
             "' lacks a Creature or an EnemyAI; no battle "
             "starts");
        engine().Destroy(enemyObject);
        return false;
    }
    battleManager->enemy = enemy;
    battleManager->enemyAI = ai;
    RaiseUntilLowestPointIsAboveGround(*enemy, preferredHeight);
    return true;
}

// Reads the enemy from the battle manager and measures it where it stands, so it must run after
// PlaceEnemy has raised it. The camera is framed even when no sign is set.
void RoomSetupController::SetIntentionSignPosition() {
    Creature* enemy = battleManager->enemy.get();
    engine::Camera* camera = engine::Camera::main(engine());
    // Both fighters stand: the camera takes them in before anything is placed by it.
    if (auto* frame = camera ? camera->gameObject().GetComponent<BattleCameraFrame>() : nullptr)
        frame->FrameFighters(*battleManager);
    if (!intentionSign || !enemy)
        return;
    // The sign's height is this plus the gap: a highest part at 2.0 puts it at 2.5 with the
    // default 0.5, or at 2.65 in a boss room.
    const float h = GetHighestPoint(*enemy);
    engine::Transform& sign = intentionSign->transform();
    const engine::Vec3 enemyPosition = enemy->transform().position();
    const engine::Vec3 above(sign.position().x, h + ySpaceBetweenCreatureAndIntentionSign,
                             enemyPosition.z + 0.5f);
    // A sign drawn on a canvas stands where the camera shows that point above the enemy.
    if (intentionSign->gameObject().GetComponent<engine::UiRect>() && camera) {
        // The canvas sign takes the enemy's x, whereas a sign in the world keeps its own. This has
        // to follow the framing above, since moving the camera changes where the point falls on
        // the screen. A point that is not in front of the camera (z of 0 or less) leaves the sign
        // where it was.
        const engine::Vec3 screen =
            camera->WorldToScreenPoint(engine::Vec3(enemyPosition.x, above.y, above.z));
        if (screen.z > 0)
            sign.SetPosition(engine::Vec3(screen.x, screen.y, 0));
    } else {
        sign.SetPosition(above);
    }
    if (battleManager->enemyAI)
        battleManager->enemyAI->intentionSign = intentionSign;
}

// StartBattle comes last, when the enemy, its AI and the sign are in place; the null template asks
// for a generated enemy.
void RoomSetupController::SetupBattle() {
    if (!InstantiateEnemy(nullptr))
        return;
    SetIntentionSignPosition();
    battleManager->StartBattle();
}

// Shared by all the rooms without a fight. The canvas and the hint are optional, and an object
// that is not set is logged without stopping the hint.
void RoomSetupController::ShowRoomObject(const engine::Ref<engine::GameObject>& roomObject,
                                         const char* hint) {
    if (BattleCanvas* canvas = battleManager->battleCanvas.get()) {
        widgets::ShowOwner(canvas->endTurnButton, false);
        widgets::ShowOwner(canvas->enemyHpBar, false);
        canvas->ShowPiles(false); // nothing is drawn or discarded outside a battle
    }
    if (!roomObject)
        Fail("the room object of this room kind is not set in the scene");
    widgets::Show(roomObject);
    if (roomHint)
        roomHint->Show(hint);
}

void RoomSetupController::SetupBonfire() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    // The flag is raised here but not lowered: with the prologue finished, or without saved data,
    // it keeps the value it had.
    if (data && !data->liveSaveData->finishedPrologue && roomPostBattleController)
        roomPostBattleController->isPrologue = true;
    ShowRoomObject(bonfire, UIRoomHint::kBonfire);
}

void RoomSetupController::SetupCrossroads() {
    ShowRoomObject(crossroadsPost, UIRoomHint::kCrossroads);
}

void RoomSetupController::SetupDeadend() {
    ShowRoomObject(deadendPost, UIRoomHint::kDeadend);
}

void RoomSetupController::SetupChestRoom() {
    ShowRoomObject(chest, UIRoomHint::kChest);
}

void RoomSetupController::SetupBossRoom(const Room& room) {
    const auto* bossRoom = dynamic_cast<const BossRoom*>(&room);
    // The theme starts before the boss is built, so it does not depend on the template being
    // there.
    if (bossRoom && bossRoom->Boss())
        if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
            audio->PlayMusic(bossRoom->Boss()->BossThemeMusic());
    // GetLowestPoint caps its result at this gap, so it must grow before the boss is raised: the
    // default 0.3 becomes 0.8, and with the ground at 0 a boss may ask for a height up to that.
    // The player was placed earlier with the smaller gap. Both fields change in place, so a second
    // call on the same component would add to them again.
    ySpaceBetweenGroundAndCreatures += 0.5f;
    ySpaceBetweenCreatureAndIntentionSign += 0.15f;
    if (!InstantiateBoss(room))
        return;
    SetIntentionSignPosition();
    battleManager->StartBattle();
}

void RoomSetupController::SetupPrologueRoom(const Room& room) {
    constexpr int kPrologueHp = 425;
    // The stored maximum has to be written before RecomputePlayerMaxHp below, which reads it for a
    // player without parts.
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData);
        data && data->liveSaveData->playerAttributes)
        data->liveSaveData->playerAttributes->_maxHp = kPrologueHp;
    _campaignManager->SetPlayerCampaignHp(kPrologueHp);
    RecomputePlayerMaxHp();
    // Shown before the room is checked, so the curtain appears even when no battle can start.
    widgets::Show(levelIntroCurtain);
    const auto* prologue = dynamic_cast<const PrologueRoom*>(&room);
    if (!prologue || !prologue->enemy) {
        Fail("the prologue room '" + room.name + "' has no enemy template; no battle starts");
        return;
    }
    if (!InstantiateEnemy(prologue->enemy))
        return;
    SetIntentionSignPosition();
    battleManager->StartBattle();
}

// _campaignManager is left out because OnCreate fetches it from the services.
void RoomSetupController::Register(engine::Registry& r) {
    using S = RoomSetupController;
    r.Component<S>("RoomSetupController")
        .Field("battleManager", &S::battleManager)
        .Field("enemyCreatureGenerator", &S::enemyCreatureGenerator)
        .Field("roomPostBattleController", &S::roomPostBattleController)
        .Field("bonfire", &S::bonfire)
        .Field("crossroadsPost", &S::crossroadsPost)
        .Field("deadendPost", &S::deadendPost)
        .Field("chest", &S::chest)
        .Field("playerSpawnMarker", &S::playerSpawnMarker)
        .Field("enemySpawnMarker", &S::enemySpawnMarker)
        .Field("ground", &S::ground)
        .Field("intentionSign", &S::intentionSign)
        .Field("ySpaceBetweenGroundAndCreatures", &S::ySpaceBetweenGroundAndCreatures)
        .Field("ySpaceBetweenCreatureAndIntentionSign", &S::ySpaceBetweenCreatureAndIntentionSign)
        .Field("levelIntroCurtain", &S::levelIntroCurtain)
        .Field("roomHint", &S::roomHint);
}
