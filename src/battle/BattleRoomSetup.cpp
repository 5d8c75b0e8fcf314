/*
 * Sets up a battle room when it starts and then starts the battle. OnStart checks its needs,
 * places the player's built creature and gives it HP, makes the enemy from its template, and puts
 * the intention sign above it. Last it hands both creatures and the AI to the battle manager and
 * calls StartBattle. A missing piece is logged and ends the set-up early, with no battle.
 */
#include "battle/BattleRoomSetup.h"

#include "battle/BattleManager.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

std::string BattleRoomSetup::Missing() const {
    if (!battleManager)
        return "no battleManager is set";
    if (!enemy)
        return "no enemy template is set";
    if (!playerSpawnMarker || !enemySpawnMarker)
        return "a spawn marker is not set";
    // Both services are tested here because OnStart uses them without a further test.
    if (!GameManager::Service(&GameManager::CreatureSerializer) ||
        !GameManager::Service(&GameManager::PersistentData))
        return "the root object with its creature and save services is missing";
    return {};
}

void BattleRoomSetup::OnStart() {
    auto& log = engine().log();
    if (const std::string missing = Missing(); !missing.empty()) {
        log.Log("BattleRoomSetup: no battle: " + missing);
        return;
    }
    Creature* player = GameManager::Service(&GameManager::CreatureSerializer)->GetCreature();
    if (!player) {
        log.Log("BattleRoomSetup: no battle: the player's creature could not be built");
        return;
    }
    player->transform().SetPosition(playerSpawnMarker->transform().position());
    player->transform().SetRotation(engine::Identity());
    // The run's HP starts at the stored maximum, as a campaign's does.
    const auto& attributes =
        GameManager::Service(&GameManager::PersistentData)->liveSaveData->playerAttributes;
    const int storedMaxHp = attributes ? attributes->_maxHp : 0;
    // A result of 0 would leave the creature without a maximum, so the stored one is set in its
    // place.
    if (player->CalculateMaxHp() == 0) {
        log.Log("BattleRoomSetup: the player's creature has no parts; it fights with the "
                "stored maximum HP");
        player->battleStats.SetMaxHp(storedMaxHp);
    }
    // The current HP comes from the stored maximum in both cases, not from the sum just
    // calculated.
    player->battleStats.SetCurrentHp(storedMaxHp);

    engine::GameObject* enemyObject = enemy->Instantiate(engine());
    enemyObject->transform().SetPosition(enemySpawnMarker->transform().position());
    // Half a turn about the vertical axis, so the enemy faces opposite to the player, who stands
    // unrotated.
    enemyObject->transform().SetRotation(engine::Euler(0, -180, 0));
    Creature* enemyCreature = enemyObject->GetComponent<Creature>();
    EnemyAI* ai = enemyObject->GetComponent<EnemyAI>();
    // What the template holds is known once it is instantiated, so an unfit enemy is destroyed
    // again instead of being left standing in the room.
    if (!enemyCreature || !ai) {
        log.Log("BattleRoomSetup: no battle: enemy template '" + enemy->name() +
                "' lacks a Creature or an EnemyAI");
        engine().Destroy(enemyObject);
        return;
    }
    if (intentionSign) {
        // Starts at 0, so an enemy with no parts, or with all of them below that height, counts as
        // 0 high. Parts at 1.2 and 2.0 give 2.0, to which the spacing is added.
        float highest = 0;
        for (const auto& part : enemyCreature->bodyParts)
            if (part)
                highest = std::max(highest, part->transform().position().y);
        engine::Transform& sign = intentionSign->transform();
        // A sign in the world keeps its own x and takes its height and depth from the enemy, half
        // a unit further along z.
        const engine::Vec3 above(sign.position().x, highest + ySpaceBetweenCreatureAndIntentionSign,
                                 enemyObject->transform().position().z + 0.5f);
        // A sign drawn on a canvas stands where the camera shows that point.
        engine::Camera* camera = engine::Camera::main(engine());
        // On a canvas the sign needs screen coordinates, so the point is projected through the
        // camera, here with the enemy's x instead of the sign's. Without a main camera the world
        // position is used.
        if (intentionSign->gameObject().GetComponent<engine::UiRect>() && camera) {
            const engine::Vec3 screen = camera->WorldToScreenPoint(
                engine::Vec3(enemyObject->transform().position().x, above.y, above.z));
            // A point behind the camera has no meaningful place on the screen; the sign then stays
            // where it was.
            if (screen.z > 0)
                sign.SetPosition(engine::Vec3(screen.x, screen.y, 0));
        } else {
            sign.SetPosition(above);
        }
        // Set before StartBattle, so the AI has its sign when the first state runs.
        ai->intentionSign = intentionSign;
    }
    // All three must be set before StartBattle, which refuses to begin while one is missing.
    battleManager->player = player;
    battleManager->enemy = enemyCreature;
    battleManager->enemyAI = ai;
    battleManager->StartBattle();
}

void BattleRoomSetup::Register(engine::Registry& r) {
    using S = BattleRoomSetup;
    r.Component<S>("BattleRoomSetup")
        .Field("battleManager", &S::battleManager)
        .Field("intentionSign", &S::intentionSign)
        .Field("playerSpawnMarker", &S::playerSpawnMarker)
        .Field("enemySpawnMarker", &S::enemySpawnMarker)
        .Field("enemy", &S::enemy)
        .Field("ySpaceBetweenCreatureAndIntentionSign", &S::ySpaceBetweenCreatureAndIntentionSign);
}
