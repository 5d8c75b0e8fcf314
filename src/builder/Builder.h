#pragma once
// The creature builder: the editor in which the player places and removes body parts on the
// saved creature, standing on a turning platform, and saves the result. It works on copies
// (an inventory snapshot and a rebuilt creature) that reach the save file only on a save.
// Fills the hub's Builder slot when its scene creates it.
#include "creature/CreatureEditor.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ParticleEmitter;
class Registry;
class Text;
} // namespace engine

class AttachmentPoint;
class BodyPart;
class BuilderTutorial;
class Creature;
class Item;
struct ItemBlueprint;
class PlayerInventory;
class RingsController;
class UIInventory;
class UIItemStats;

class Builder : public engine::Component, public CreatureEditor {
  public:
    static void Register(engine::Registry& r);

    static constexpr std::uint32_t _LAYERMASK = 256; // the attachment layer, 8
    bool _useMouse = false;                          // the editor's mouse instead of touches
    float _mouseHeldAlpha = 0;                       // game time the mouse button went down
    // The current touch or press began on the attachment layer: arms placing and removing.
    bool _objectWasSelectedFromStart = false;
    engine::Ref<BuilderTutorial> builderTutorial;
    std::vector<engine::AssetRef<ItemBlueprint>> cheatPackage;
    std::shared_ptr<Item> selectedItem;
    std::shared_ptr<PlayerInventory> _inventorySnapshot;
    engine::Ref<Creature> creature; // the creature being edited
    engine::Ref<engine::GameObject> platform;
    engine::Ref<RingsController> rings;
    engine::Ref<engine::Image> saveLockImage;    // while its object is active, nothing is placed
    engine::Ref<engine::GameObject> savedNotice; // "Saved", shown a while once the lock goes
    float savedNoticeSeconds = 1.5f;
    engine::Ref<UIInventory> uiInventory;
    engine::Ref<UIItemStats> uiItemStats;
    engine::Ref<engine::GameObject> skillAddedAnnounce;
    engine::Ref<engine::Text> skillAddedAnnounceText;
    engine::Ref<engine::ParticleEmitter> placedEffect; // bursts where a part is placed
    float deletionHoldDuration = 0.6f; // seconds a touch is held still on a part to remove it

    // Registers in the hub and takes the inventory snapshot.
    void OnCreate() override;
    // Listens to the touches and puts the saved creature on the platform.
    void OnStart() override;
    // The editor's mouse; without it, disarms while no finger or a second finger is down.
    void OnUpdate() override;

    // --- placement
    // The object whose collider on the attachment layer is nearest under a screen point.
    engine::GameObject* GetTransformFromRaycast(engine::Vec2 screenPosition);
    void AddPartToCreature(engine::GameObject* target);
    void CreateFirstPartToCenter();
    void CreatePartOnTarget(engine::GameObject& target, AttachmentPoint& point);
    engine::Quat GetRotation(const AttachmentPoint& point, const BodyPart& part,
                             engine::Vec3 direction) const;
    void CustomAssembly(engine::GameObject& part, engine::Vec3 targetPartPosition,
                        const BodyPart& bodyPart, const AttachmentPoint& point) const;
    // The part held under the finger, with the limbs, heads and tails directly on it if it
    // is a Body. The heart stays.
    void RemovePartFromCreature(engine::GameObject* target);
    // Gives one part's item back and deletes its object; the list and links are the caller's.
    void RemovePartFromCreature(BodyPart& part);
    void ReturnConnectedPart(BodyPart& _part) override;
    Creature* EditedCreature() override { return creature.get(); }
    // A burst of sparks where a part was just placed.
    void BurstAt(BodyPart& part);
    void AnnounceAddedSkill(const Item& item);
    void ToggleHeartAndRings();

    // --- controls
    void InitInputListeners();
    void AppendCreatureToPlatform(Creature* creatureToEdit);
    void OnTouchPhaseBegan(const engine::Touch& touch);
    void OnTouchPhaseStationary(const engine::Touch& touch, float secondsHeld);
    void OnTouchPhaseEnded(const engine::Touch& touch);
    void MouseInputForDebugging();
    void SelectItem(const std::shared_ptr<Item>& item);
    // Writes the snapshot as the inventory and the creature in one write, with the save lock
    // shown until a second after it succeeded; a save that fails hides the lock at once.
    void SaveCreature();
    void ResetCreature();
    // Adds one new item of each blueprint of cheatPackage to the snapshot.
    void Cheat();

  private:
    // Takes the first snapshot item of the selected kind and makes it the selection; false
    // (and no selection) when none is left.
    bool TakeSelectedItem();
    // A copy of the selected item's template at `at`, turned as the platform, on the creature
    // and holding the item; null (the item given back) when the template makes no part.
    BodyPart* MakePart(engine::Vec3 at);
    void RefreshInventoryPanel();
    bool SaveLockShown() const;
    engine::Quat PlatformRotation() const;
    engine::Routine DisableSaveLock();
    void HideSaveLock();
    void Forget(BodyPart& part);

    bool _reportedNoCamera = false;
};
