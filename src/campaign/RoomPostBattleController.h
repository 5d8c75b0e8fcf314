#pragma once
// Everything in a campaign room after its set-up that is not the battle itself: the short
// sequences after a win or a loss, the loot window, and touches on the room objects (layer
// 10, told apart by their tags) that open the room dialogs. Carries the player's HP after a
// won battle back into the run state.
#include "battle/BattleOutcomeHandler.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <cstdint>

namespace engine {
class Registry;
class Transform;
} // namespace engine
class BattleManager;
class LootTable;
class UIBattleLost;
class UIBonfire;
class UIChest;
class UICrossroads;
class UIDeadend;
class UILootWindow;
class UIRoomHint;

class RoomPostBattleController : public BattleOutcomeHandler {
  public:
    static void Register(engine::Registry& r);

    static constexpr std::uint32_t _LAYERMASK = 1024; // layer 10: the room objects
    bool _useMouse = false; // the editor's mouse instead of touches; set in the editor
    bool isPrologue = false;
    engine::Ref<BattleManager> battleManager;
    // The dialogs: a scene that leaves one unset gets the first of its kind in the scene
    // (the room dialogs come as one template copy, whose objects the scene cannot name).
    engine::Ref<::UILootWindow> uiLootWindow;
    engine::Ref<::UIBonfire> UIBonfire;
    engine::Ref<::UICrossroads> UICrossroads;
    engine::Ref<::UIDeadend> UIDeadend;
    engine::Ref<::UIChest> UIChest;
    engine::Ref<::UIBattleLost> UIBattleLost;
    engine::TemplateRef lootBagTemplate;
    engine::Ref<engine::GameObject> celebrationParticles;
    engine::Ref<::UIRoomHint> roomHint; // hidden once a room object is touched; may be unset

    void OnStart() override;
    void OnUpdate() override;

    void OnBattleWon() override;
    void OnBattleLost() override;
    void OnTouchPhaseEnded(const engine::Touch& touch);
    engine::Transform* GetTransformFromRaycast(engine::Vec2 position);
    void OnBonfire();
    void OnCrossroadPost();
    void OnDeadendPost();
    void OnChest();
    void OnBossLootbag();
    void OnLootWindow();
    void OnLootWindowPrologue();
    void UpdatePlayerCampaignHp();
    void MouseInputForDebugging();

    // The loot bag a beaten boss dropped in this room; empty before.
    const engine::Ref<engine::GameObject>& LootBag() const { return _lootBag; }

  private:
    // The beaten enemy's loot table, with the window to show it in; null (logged) without.
    LootTable* EnemyLootTable();
    engine::Routine CO_RegularEnd();
    engine::Routine CO_PrologueEnd();
    engine::Routine CO_YeetEnemy();
    engine::Routine CO_Dismantle();
    engine::Routine CO_PlayerDefeat();
    // The first steps of a regular and a prologue end: the enemy's parts fall, the canvas
    // goes.
    void CollapseEnemy();
    void CanvasDisappears();
    void PlayMusic(const engine::AssetRef<engine::AudioClip>& clip);
    template <class T> void FindInScene(engine::Ref<T>& slot);

    const engine::Wait _halfSecond{0.5f};
    const engine::Wait _second{1.0f};
    engine::Ref<engine::GameObject> _boss;
    engine::Ref<engine::GameObject> _lootBag;
    // The bag's loot was offered: once taken the window closes, and a later touch on the bag
    // would open it again on fresh picks that can no longer be taken.
    bool _bossLootOffered = false;
    // Whether the current touch began on the scene: a touch that began on the user interface
    // (a button that closes its dialog as the finger lifts) is no tap on what lies behind.
    bool _touchBeganInScene = false;
};
