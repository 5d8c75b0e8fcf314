/*
 * Runs what follows a battle and what happens when the player touches an object in a room.
 * Touches, or mouse clicks, go through a raycast to a tagged object, whose tag selects the dialog
 * to show. OnBattleWon stores the player's hit points and starts a routine chosen by room kind;
 * OnBattleLost starts the defeat routine. The routines wait between steps, so they look up
 * creatures again after a wait instead of holding plain pointers. For a boss the loot is not shown
 * by the routine: it drops a bag, and touching that leads to OnBossLootbag.
 */
#include "campaign/RoomPostBattleController.h"

#include "campaign/UIRoomHint.h"

#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "builder/InputManager.h"
#include "campaign/BossController.h"
#include "campaign/BossRoom.h"
#include "campaign/CampaignManager.h"
#include "campaign/LootTable.h"
#include "campaign/PrologueRoom.h"
#include "campaign/UIBattleLost.h"
#include "campaign/UIBonfire.h"
#include "campaign/UIChest.h"
#include "campaign/UICrossroads.h"
#include "campaign/UIDeadend.h"
#include "campaign/UILootWindow.h"
#include "campaign/Widgets.h"
#include "core/AudioManager.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Rigidbody.h"
#include "engine/Tweens.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "items/Item.h"

#include <utility>

namespace {

CampaignManager* Run() {
    return GameManager::Service(&GameManager::CampaignManager);
}

// nullptr both without a CampaignManager and when the run names no room, so callers need a single
// test.
engine::AssetRef<Room> CurrentRoom() {
    CampaignManager* run = Run();
    return run ? run->GetCurrentRoom() : nullptr;
}

} // namespace

// A slot that is already set is kept. Otherwise the first match in the order of the root objects
// wins, and with no match the slot stays empty, which the handlers below test for.
template <class T> void RoomPostBattleController::FindInScene(engine::Ref<T>& slot) {
    if (slot)
        return;
    for (engine::GameObject* root : engine().RootObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) {
            slot = found;
            return;
        }
}

void RoomPostBattleController::OnStart() {
    // The editor always turns the mouse on; elsewhere the registered field decides.
    _useMouse = _useMouse || engine().runsInEditor;
    if (InputManager* input = Hub::Slot(&Hub::InputManager)) {
        // The listeners hold a Ref instead of `this` and test it on each call, so a touch that
        // arrives when the Ref no longer leads to a controller does nothing.
        const engine::Ref<RoomPostBattleController> self(this);
        input->OnTouchPhaseBegan.AddListener([self](const engine::Touch&) {
            if (RoomPostBattleController* c = self.get())
                c->_touchBeganInScene = true;
        });
        input->OnTouchPhaseEnded.AddListener([self](const engine::Touch& t) {
            // A touch counts only if its beginning was seen here too: a finger put down before
            // this scene and lifted in it is ignored. The exchange comes before the mouse test, so
            // the flag is cleared even when the mouse is in use.
            RoomPostBattleController* c = self.get();
            // In the editor the mouse is read instead.
            if (!c || !std::exchange(c->_touchBeganInScene, false) || c->_useMouse)
                return;
            c->OnTouchPhaseEnded(t);
        });
    } else {
        engine().log().Warning("RoomPostBattleController: no InputManager in this scene; the room "
                               "objects cannot be touched");
    }
    FindInScene(uiLootWindow);
    FindInScene(UIBonfire);
    FindInScene(UICrossroads);
    FindInScene(UIDeadend);
    FindInScene(UIChest);
    FindInScene(UIBattleLost);
}

void RoomPostBattleController::OnUpdate() {
    if (_useMouse)
        MouseInputForDebugging();
}

void RoomPostBattleController::MouseInputForDebugging() {
    // Acts on the press, not the release, and calls the handler directly, so _touchBeganInScene
    // plays no part.
    const engine::Input& input = engine().input();
    // A click on the user interface is the interface's, not a touch on what lies behind it.
    if (input.GetMouseButtonDown(0) && !engine().ui().IsPointerOverUi(input.mousePosition()))
        OnTouchPhaseEnded(engine::Touch{0, input.mousePosition()});
}

void RoomPostBattleController::OnTouchPhaseEnded(const engine::Touch& touch) {
    engine::Transform* t = GetTransformFromRaycast(touch.position);
    if (!t)
        return;
    const engine::GameObject& hit = t->gameObject();
    // These are the same five tags as in the chain below, so a new kind of touchable object has to
    // be added in both places. The hint goes away even if the matching dialog is not there.
    if (roomHint &&
        (hit.CompareTag("Bonfire") || hit.CompareTag("Crossroads") || hit.CompareTag("Deadend") ||
         hit.CompareTag("Chest") || hit.CompareTag("Boss Lootbag")))
        roomHint->Hide(); // the player found it
    if (hit.CompareTag("Bonfire"))
        OnBonfire();
    else if (hit.CompareTag("Crossroads"))
        OnCrossroadPost();
    else if (hit.CompareTag("Deadend"))
        OnDeadendPost();
    else if (hit.CompareTag("Chest"))
        OnChest();
    else if (hit.CompareTag("Boss Lootbag"))
        OnBossLootbag();
}

// Only objects on the layers of _LAYERMASK can be hit. The result is nullptr without a camera,
// without a hit, or when the hit carries no object.
engine::Transform* RoomPostBattleController::GetTransformFromRaycast(engine::Vec2 position) {
    GameCamera* gameCamera = Hub::Slot(&Hub::GameCamera);
    engine::Camera* camera = gameCamera ? gameCamera->gameCam.get() : nullptr;
    if (!camera)
        return nullptr;
    auto hit = engine().physics().Raycast(camera->ScreenPointToRay(position),
                                          engine::Physics::kInfinity, _LAYERMASK);
    return hit && hit->gameObject ? &hit->gameObject->transform() : nullptr;
}

void RoomPostBattleController::OnBonfire() {
    if (UIBonfire)
        UIBonfire->Show(battleManager, isPrologue);
}

void RoomPostBattleController::OnCrossroadPost() {
    if (UICrossroads)
        UICrossroads->Show();
}

void RoomPostBattleController::OnDeadendPost() {
    if (UIDeadend)
        UIDeadend->Show();
}

void RoomPostBattleController::OnChest() {
    if (UIChest)
        UIChest->Show();
}

// Copies the hit points into the CampaignManager, which outlives the scene, whereas the battle's
// creature belongs to this room. Without a run or a player the stored value stays.
void RoomPostBattleController::UpdatePlayerCampaignHp() {
    CampaignManager* run = Run();
    Creature* player = battleManager ? battleManager->player.get() : nullptr;
    if (run && player)
        run->SetPlayerCampaignHp(player->battleStats.CurrentHp());
}

void RoomPostBattleController::OnBattleWon() {
    // Comes before the early returns below, so the hit points are kept even when no room can be
    // found.
    UpdatePlayerCampaignHp();
    if (!battleManager)
        return;
    if (BattleCanvas* canvas = battleManager->battleCanvas.get()) {
        widgets::ShowOwner(canvas->enemyHpBar, false);
        widgets::ShowOwner(canvas->enemyHpText, false);
        widgets::ShowOwner(canvas->endTurnButton, false);
        canvas->LowerDeck();
    }
    if (EnemyAI* ai = battleManager->enemyAI.get())
        widgets::ShowOwner(ai->intentionSign, false);
    auto room = CurrentRoom();
    if (!room)
        return;
    switch (room->roomType) {
    case RoomType::Prologue:
        StartRoutine(CO_PrologueEnd());
        break;
    case RoomType::Boss:
        StartRoutine(CO_YeetEnemy());
        break;
    case RoomType::Battle:
        StartRoutine(CO_RegularEnd());
        break;
    // Other kinds start no routine, so winning there shows no loot.
    default:
        break;
    }
}

void RoomPostBattleController::OnBattleLost() {
    StartRoutine(CO_PlayerDefeat());
}

void RoomPostBattleController::PlayMusic(const engine::AssetRef<engine::AudioClip>& clip) {
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlayMusic(clip);
}

// A rigid body on each part hands the parts to the physics, so the enemy falls apart. Its object
// and LootTable stay, and EnemyLootTable still reads them afterwards.
void RoomPostBattleController::CollapseEnemy() {
    Creature* enemy = battleManager ? battleManager->enemy.get() : nullptr;
    if (!enemy)
        return;
    for (const auto& part : enemy->bodyParts)
        if (part)
            part->gameObject().AddComponent<engine::Rigidbody>();
}

void RoomPostBattleController::CanvasDisappears() {
    if (BattleCanvas* canvas = battleManager ? battleManager->battleCanvas.get() : nullptr)
        canvas->Disappear();
}

engine::Routine RoomPostBattleController::CO_RegularEnd() {
    co_await _halfSecond;
    CollapseEnemy();
    co_await _second;
    // The battle canvas leaves before the loot window opens.
    CanvasDisappears();
    OnLootWindow();
}

// Same course as CO_RegularEnd, except that the loot comes from the room and not from the enemy's
// parts.
engine::Routine RoomPostBattleController::CO_PrologueEnd() {
    co_await _halfSecond;
    CollapseEnemy();
    co_await _second;
    CanvasDisappears();
    OnLootWindowPrologue();
}

// Also returns nullptr when the loot window is missing, so callers may use uiLootWindow without a
// test once they have a table.
LootTable* RoomPostBattleController::EnemyLootTable() {
    Creature* enemy = battleManager ? battleManager->enemy.get() : nullptr;
    LootTable* table = enemy ? enemy->gameObject().GetComponent<LootTable>() : nullptr;
    if (!table || !uiLootWindow) {
        engine().log().Warning("RoomPostBattleController: no loot window or enemy loot table; "
                               "no loot is offered");
        return nullptr;
    }
    return table;
}

// Shows the list as LootTable::OnStart filled it, with the items of the enemy's own parts.
void RoomPostBattleController::OnLootWindow() {
    if (LootTable* table = EnemyLootTable())
        uiLootWindow->InitAndShow(*table, false, "");
}

void RoomPostBattleController::OnLootWindowPrologue() {
    LootTable* table = EnemyLootTable();
    if (!table)
        return;
    // Drops the items of the enemy's parts, so the room's fixed reward is the only thing offered.
    // Without a reward the window still opens, with an empty list.
    table->creatureLoot.clear();
    auto room = std::dynamic_pointer_cast<const PrologueRoom>(CurrentRoom());
    if (room && room->reward)
        table->creatureLoot.push_back(std::make_shared<Item>(room->reward));
    else
        engine().log().Warning("RoomPostBattleController: the prologue room has no reward");
    uiLootWindow->InitAndShow(*table, false, "");
}

// Music and particles start at once; the boss then sinks a little, the canvas leaves, and the bag
// rises while the boss is pushed away. The raw pointer `boss` is used only before the first wait;
// after that _boss is tested each time.
engine::Routine RoomPostBattleController::CO_YeetEnemy() {
    Creature* boss = battleManager ? battleManager->enemy.get() : nullptr;
    if (CampaignManager* run = Run())
        PlayMusic(run->winMusic);
    widgets::Show(celebrationParticles);
    if (boss)
        _boss = &boss->gameObject();
    co_await _halfSecond;
    engine::Tweens& tweens = engine().tweens();
    if (Creature* fallen = _boss ? _boss->GetComponent<Creature>() : nullptr) {
        _boss->AddComponent<engine::Rigidbody>();
        tweens.MoveY(_boss.get(), _boss->transform().position().y - 0.2f, 0.2f);
        // Starts at 1, as CO_Dismantle does: part 0 is neither lowered nor torn off on its own.
        for (std::size_t i = 1; i < fallen->bodyParts.size(); ++i)
            if (BodyPart* part = fallen->bodyParts[i].get())
                tweens.MoveY(&part->gameObject(), part->transform().position().y - 0.35f, 0.2f);
    }
    co_await _second;
    // As after any won battle, the hand, the bars and the banner leave before the loot.
    CanvasDisappears();
    // Without the boss object there is no place for the bag, so the routine ends here and no bag
    // appears.
    auto* body = _boss ? _boss->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body)
        co_return;
    // Read after the waits, so it is where the boss stands by now. With the boss at height 3, the
    // bag starts at 2 and moves up to 3.
    const engine::Vec3 p = _boss->transform().position();
    if (lootBagTemplate) {
        engine::GameObject* bag = lootBagTemplate->Instantiate(
            engine(), engine::Vec3(p.x, p.y - 1, p.z), lootBagTemplate->rotation);
        _lootBag = bag;
        tweens.Move(bag, p, 1.0f);
        if (roomHint)
            roomHint->Show(UIRoomHint::kBossLootbag);
    } else {
        engine().log().Warning("RoomPostBattleController: no loot bag template; the boss drops "
                               "nothing to touch");
    }
    // Pushed only after p was taken, so the bag's goal stays put while the boss flies off.
    // CO_Dismantle runs as a routine of its own and tears the parts off a second later.
    body->AddForce(engine::Vec3(20, 30, 20));
    StartRoutine(CO_Dismantle());
}

engine::Routine RoomPostBattleController::CO_Dismantle() {
    co_await engine::Wait{1.0f};
    Creature* boss = _boss ? _boss->GetComponent<Creature>() : nullptr;
    if (!boss)
        co_return;
    engine::Random& random = engine().random();
    for (std::size_t i = 1; i < boss->bodyParts.size(); ++i) {
        BodyPart* part = boss->bodyParts[i].get();
        if (!part)
            continue;
        auto* body = part->gameObject().AddComponent<engine::Rigidbody>();
        // Detached from the boss, so the part no longer follows its movement and flies by its own
        // push.
        part->transform().SetParent(nullptr, true);
        // Each draw gives 1 to 4, as the upper bound is exclusive. Separate statements fix the
        // order of the three draws, which C++ leaves open for the arguments of one call.
        const int a = random.Range(1, 5);
        const int b = random.Range(1, 5);
        const int c = random.Range(1, 5);
        body->AddForce(engine::Vec3(float(a), float(b), float(c)));
    }
}

// Offers the boss's loot once. The flag is set only after the window was shown, so a touch that
// fails the checks below can be tried again, while a later touch cannot fill the list with new
// items.
void RoomPostBattleController::OnBossLootbag() {
    if (_bossLootOffered)
        return;
    Creature* boss = battleManager ? battleManager->enemy.get() : nullptr;
    LootTable* table = boss ? boss->gameObject().GetComponent<LootTable>() : nullptr;
    BossController* controller = boss ? boss->gameObject().GetComponent<BossController>() : nullptr;
    auto room = std::dynamic_pointer_cast<const BossRoom>(CurrentRoom());
    if (!table || !controller || !uiLootWindow || !room || !room->Boss()) {
        engine().log().Warning("RoomPostBattleController: the loot bag has no boss, loot table or "
                               "loot window behind it");
        return;
    }
    // The items that LootTable took from the boss's parts give way to those of the room's boss
    // loot table. Without such a table the window opens with an empty list.
    table->creatureLoot.clear();
    if (const auto& loot = room->Boss()->BossLoottable())
        for (const auto& blueprint : loot->items) {
            if (!blueprint)
                continue;
            auto item = std::make_shared<Item>(blueprint);
            // Every item from this table gets the same upgrade count, the table's itemRarity.
            item->SetUpgradeCount(loot->itemRarity);
            item->Scale();
            table->creatureLoot.push_back(std::move(item));
        }
    uiLootWindow->InitAndShow(*table, true, controller->BossId());
    _bossLootOffered = true;
}

// Plays the lose music, lets the player's creature fall apart from part 0 on, then shows the
// dialog that leads home. The hit points stored for the run are not updated here.
engine::Routine RoomPostBattleController::CO_PlayerDefeat() {
    if (CampaignManager* run = Run())
        PlayMusic(run->loseMusic);
    co_await _halfSecond;
    if (Creature* player = battleManager ? battleManager->player.get() : nullptr)
        for (const auto& part : player->bodyParts)
            if (part)
                part->gameObject().AddComponent<engine::Rigidbody>();
    co_await _second;
    CanvasDisappears();
    if (UIBattleLost)
        UIBattleLost->Show();
    else
        engine().log().Warning("RoomPostBattleController: no battle-lost dialog; no way home");
}

// The dialog fields that FindInScene can fill are registered as well, so a scene may set them
// itself, and OnStart searches only for those left empty.
void RoomPostBattleController::Register(engine::Registry& r) {
    using C = RoomPostBattleController;
    r.Component<C>("RoomPostBattleController")
        .Base<BattleOutcomeHandler>()
        .Field("_useMouse", &C::_useMouse)
        .Field("isPrologue", &C::isPrologue)
        .Field("battleManager", &C::battleManager)
        .Field("uiLootWindow", &C::uiLootWindow)
        .Field("UIBonfire", &C::UIBonfire)
        .Field("UICrossroads", &C::UICrossroads)
        .Field("UIDeadend", &C::UIDeadend)
        .Field("UIChest", &C::UIChest)
        .Field("UIBattleLost", &C::UIBattleLost)
        .Field("lootBagTemplate", &C::lootBagTemplate)
        .Field("celebrationParticles", &C::celebrationParticles)
        .Field("roomHint", &C::roomHint)
        .Method("OnBonfire", &C::OnBonfire)
        .Method("OnCrossroadPost", &C::OnCrossroadPost)
        .Method("OnDeadendPost", &C::OnDeadendPost)
        .Method("OnChest", &C::OnChest)
        .Method("OnBossLootbag", &C::OnBossLootbag)
        .Method("OnLootWindow", &C::OnLootWindow)
        .Method("OnLootWindowPrologue", &C::OnLootWindowPrologue);
}
