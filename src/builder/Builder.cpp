/*
 * Runs the creature editor: parts move between the inventory snapshot and the creature, and a save
 * records both together. Input comes from InputManager's touch events, or from the mouse when the
 * engine runs in the editor, and leads to AddPartToCreature or RemovePartFromCreature.
 * _objectWasSelectedFromStart links the start of a press to its end. Placing takes an item out of
 * _inventorySnapshot and builds a part from its template; removing gives the item back and
 * destroys the part. SaveCreature puts the creature and then the snapshot into the live record
 * before it writes the file.
 */
#include "builder/Builder.h"

#include "builder/BuilderTutorial.h"
#include "builder/InputManager.h"
#include "builder/PartTemplates.h"
#include "builder/UIBanner.h"
#include "builder/UIInventory.h"
#include "builder/UIItemStats.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/PersistentData.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "creature/HeartController.h"
#include "creature/RingsController.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Mavret/Trigonometry.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/Ui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"
#include "items/InventorySerializer.h"
#include "items/Item.h"
#include "items/ItemBlueprint.h"
#include "items/PlayerInventory.h"
#include "save/GameData.h"

#include <optional>
#include <stdexcept>

namespace {

engine::Quat Y(float degrees) {
    return engine::Euler(0, degrees, 0);
}

// Moves `current` towards `target` by `maxDistance`, landing on it when it is that close; a
// negative distance moves away.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDistance) {
    const engine::Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // From (2, 0, 0) towards the origin, 0.5 gives (1.5, 0, 0), 3 gives the origin and -0.5 gives
    // (2.5, 0, 0). The test for zero also keeps the division below from dividing by zero.
    if (distance == 0 || (maxDistance >= 0 && distance <= maxDistance))
        return target;
    return current + delta / distance * maxDistance;
}

// What a save changes in the live record, as it stood before.
struct LastSave {
    std::shared_ptr<SerializedInventory> inventory;
    std::shared_ptr<SerializedCreature> creature;
    std::optional<int> maxHp;
    bool tutorialCompleted = false;

    // Copies the pointers to the inventory and the creature, so PutBack restores which objects the
    // record refers to, not their contents. The hit points are copied by value because
    // SaveCreature overwrites them in place.
    static LastSave Of(const GameData& live) {
        return {live.serializedInventory, live.serializedCreature,
                live.playerAttributes ? std::optional<int>(live.playerAttributes->_maxHp)
                                      : std::nullopt,
                live.builderTutorialCompleted};
    }
    void PutBack(GameData& live) const {
        live.serializedInventory = inventory;
        live.serializedCreature = creature;
        // maxHp is empty when the record had no attributes at the time of the copy; there is then
        // no old value to restore.
        if (maxHp && live.playerAttributes)
            live.playerAttributes->_maxHp = *maxHp;
        live.builderTutorialCompleted = tutorialCompleted;
    }
};

} // namespace

void Builder::OnCreate() {
    if (Hub* hub = GameManager::Service(&GameManager::Hub))
        hub->Builder = this;
    if (InventorySerializer* inventories =
            GameManager::Service(&GameManager::InventorySerializer)) {
        _inventorySnapshot = inventories->GetInventorySnapshot();
    } else {
        engine().log().Log("Builder: no InventorySerializer service; the builder starts with an "
                           "empty inventory");
        // The other methods use the snapshot without a null test, so a missing service is answered
        // with an empty inventory.
        _inventorySnapshot = std::make_shared<PlayerInventory>();
    }
}

void Builder::OnStart() {
    // Decides which input counts: when set, OnUpdate polls the mouse and the touch handlers return
    // at once.
    _useMouse = engine().runsInEditor;
    InitInputListeners();
    CreatureSerializer* serializer = GameManager::Service(&GameManager::CreatureSerializer);
    if (!serializer) {
        engine().log().Log("Builder: no CreatureSerializer service; there is no creature to edit");
        return;
    }
    serializer->DeserializeCreature();
    AppendCreatureToPlatform(serializer->CreatureToVisualize());
}

void Builder::OnUpdate() {
    if (_useMouse) {
        MouseInputForDebugging();
        return;
    }
    // No finger down: no touch is armed, also one whose end the user interface swallowed. A
    // second finger makes the touch a pinch, which zooms: the finger left when the other
    // lifts must not place a part, nor remove one by staying still.
    const int fingers = engine().input().touchCount();
    if (fingers == 0 || fingers >= 2)
        _objectWasSelectedFromStart = false;
}

// --- placement

engine::GameObject* Builder::GetTransformFromRaycast(engine::Vec2 screenPosition) {
    GameCamera* camera = Hub::Slot(&Hub::GameCamera);
    if (!camera || !camera->gameCam) {
        // Logged once only, as this function can run in every update while a finger is down.
        // Callers take the null for a touch that hit nothing.
        if (!_reportedNoCamera)
            engine().log().Log("Builder: no game camera in this scene to cast touches from");
        _reportedNoCamera = true;
        return nullptr;
    }
    const engine::Ray ray = camera->gameCam->ScreenPointToRay(screenPosition);
    const auto hit =
        engine().physics().Raycast(ray, engine::Physics::kInfinity, Builder::_LAYERMASK);
    return hit ? hit->gameObject.get() : nullptr;
}

bool Builder::SaveLockShown() const {
    // The image's active state is itself the record that a save is under way; there is no separate
    // flag, so without the image nothing is held back.
    return saveLockImage && saveLockImage->gameObject().activeSelf();
}

engine::Quat Builder::PlatformRotation() const {
    return platform ? platform->transform().rotation() : engine::Identity();
}

void Builder::RefreshInventoryPanel() {
    if (uiInventory)
        uiInventory->RefreshSource(_inventorySnapshot);
}

bool Builder::TakeSelectedItem() {
    // Replaces the selection with the item that leaves the snapshot, matched by blueprint and
    // upgrade count. After a placement the selection is the placed item, so the next call looks
    // for another of its kind: with two in stock, two placements succeed and the third finds none,
    // clears the selection and returns false. The selection must not be null on entry.
    selectedItem = _inventorySnapshot->GetItemFromInventory(selectedItem->ItemBlueprintId(),
                                                            selectedItem->UpgradeCount());
    RefreshInventoryPanel();
    return selectedItem != nullptr;
}

// The refusals here come before an item leaves the snapshot, so an early return has nothing to
// undo.
void Builder::AddPartToCreature(engine::GameObject* target) {
    if (SaveLockShown() || !selectedItem || !creature)
        return;
    if (!selectedItem->ItemTemplate()) {
        engine().log().Log("Builder: item '" + selectedItem->ItemBlueprintId() +
                           "' has no part template; nothing is placed");
        return;
    }
    // On an empty creature the target is not looked at: whatever was hit, the first part goes to
    // the centre.
    if (creature->bodyParts.empty()) {
        // Only the template's type matters for this test, so the blueprint id is enough. The item
        // itself is taken later, by CreateFirstPartToCenter.
        const std::shared_ptr<Item> first =
            _inventorySnapshot->LookUp(selectedItem->ItemBlueprintId());
        if (!first)
            return;
        if (PartTemplates::TypeOf(engine(), first->ItemTemplate()) != BodyPartType::Body) {
            engine().log().Log("Creature must start with a body part!");
            return;
        }
        CreateFirstPartToCenter();
        return;
    }
    // A hit on something without an attachment point, or on an occupied one, ends here with the
    // selection unchanged.
    AttachmentPoint* point = target ? target->GetComponent<AttachmentPoint>() : nullptr;
    if (!point || point->isOccupied)
        return;
    CreatePartOnTarget(*target, *point);
}

void Builder::CreateFirstPartToCenter() {
    const engine::Vec3 center = creature->transform().position();
    if (!TakeSelectedItem())
        return;
    BodyPart* part = MakePart(center);
    if (!part)
        return;
    // Ties the part to the creature's own attachment point, which ResetCreature opens again when
    // it empties the creature.
    part->attachmentController->SetAttachmentAndClose(
        creature->gameObject().GetComponent<AttachmentPoint>(), part);
    creature->AddBodyPart(part);
    BurstAt(*part);
    // TakeSelectedItem has replaced the selection by now, so this is the very item the new part
    // holds.
    AnnounceAddedSkill(*selectedItem);
    ToggleHeartAndRings();
    if (builderTutorial && builderTutorial->isTutorialActive)
        builderTutorial->CompleteStepTwo();
}

void Builder::CreatePartOnTarget(engine::GameObject& target, AttachmentPoint& point) {
    // The part that owns the point is the point's parent, and its centre is what the new part is
    // placed against. This is tested before the item is taken, so returning loses nothing.
    engine::GameObject* owner = target.transform().parent();
    if (!owner)
        return; // a point that belongs to no part
    const engine::Vec3 center = owner->transform().position();
    const engine::Vec3 direction = Mavret::Trigonometry::GetPointingDirection(target, *owner);
    if (!TakeSelectedItem())
        return;
    BodyPart* part = MakePart(center + direction);
    if (!part)
        return;
    engine::GameObject* made = &part->gameObject();
    // The rotation must be set before CustomAssembly, which multiplies a correction onto it; set
    // afterwards, it would wipe that correction out.
    made->transform().SetRotation(GetRotation(point, *part, direction));
    CustomAssembly(*made, center, *part, point);
    part->attachmentController->SetAttachmentAndClose(&point, part);
    creature->AddBodyPart(part);
    BurstAt(*part);
    AnnounceAddedSkill(*selectedItem);
    // Done after AddBodyPart, when the new part is already on the creature's list.
    if (creature->heartController)
        creature->heartController->RepositionToCenter();
    // Reported for each part after the first while the tutorial runs, and only once the part is in
    // place.
    if (builderTutorial && builderTutorial->isTutorialActive)
        builderTutorial->CompleteStepThree();
}

BodyPart* Builder::MakePart(engine::Vec3 at) {
    // The part becomes a child of the creature and starts with the platform's rotation, so it fits
    // a creature on a turned platform.
    engine::GameObject* made = selectedItem->ItemTemplate()->Instantiate(
        engine(), at, PlatformRotation(), &creature->gameObject());
    BodyPart* part = made->GetComponent<BodyPart>();
    // The item has already left the snapshot, so a template that cannot be used has to give it
    // back here. Callers need only return on null.
    if (!part || !part->attachmentController) {
        engine().log().Log("Builder: the template of '" + selectedItem->ItemBlueprintId() +
                           "' has no BodyPart with an AttachmentController; nothing is placed");
        engine().Destroy(made);
        _inventorySnapshot->AddItemToInventory(selectedItem);
        RefreshInventoryPanel();
        return nullptr;
    }
    part->SetItem(selectedItem);
    return part;
}

engine::Quat Builder::GetRotation(const AttachmentPoint& point, const BodyPart& part,
                                  engine::Vec3 direction) const {
    using O = AttachmentPointOrientation;
    // In these products the rightmost rotation applies first: the authored one, then the turn for
    // the side, then the platform's. That order keeps the result right on a turned platform.
    const engine::Quat p = PlatformRotation();
    const engine::Quat authored = selectedItem && selectedItem->ItemTemplate()
                                      ? selectedItem->ItemTemplate()->rotation
                                      : engine::Identity();
    const O side = point.attachmentPointOrientation;
    switch (part.bodyPartType) {
    case BodyPartType::Body:
        return p * authored;
    case BodyPartType::Limb:
        // Limbs turn about the vertical axis by side: 180 degrees for Right, -270 for Front, which
        // ends at the same pose as 90, and 270 for Back. Other sides keep the authored pose;
        // CustomAssembly then adds each part's own correction.
        if (side == O::Right)
            return p * Y(180) * authored;
        if (side == O::Front)
            return p * Y(-270) * authored;
        if (side == O::Back)
            return p * Y(270) * authored;
        return p * authored;
    case BodyPartType::Head:
    case BodyPartType::Tail:
        // A direction straight up would be parallel to the up vector given to LookRotation and
        // leave the roll undetermined, so the top side gets a fixed pitch.
        if (side == O::Top)
            return p * engine::Euler(-90, 0, 0);
        // The direction is already in world space, as it is added to a world position when the
        // part is made, so the platform's rotation is not multiplied in again.
        return engine::LookRotation(direction, engine::Vec3(0, 1, 0));
    }
    // Reached only by a type outside the four cases, since each of those returns.
    return p * authored;
}

void Builder::CustomAssembly(engine::GameObject& part, engine::Vec3 targetPartPosition,
                             const BodyPart& bodyPart, const AttachmentPoint& point) const {
    engine::Transform& t = part.transform();
    // Slides the part along the line to its owner's centre. At distance 1, a distanceToBody of 0.2
    // leaves it at 0.8, and -0.2 pushes it out to 1.2.
    t.SetPosition(MoveTowards(t.position(), targetPartPosition, bodyPart.distanceToBody));
    if (bodyPart.bodyPartType != BodyPartType::Limb)
        return;
    using O = AttachmentPointOrientation;
    const O side = point.attachmentPointOrientation;
    // Multiplied on the right, the modifier turns the limb about its own axes, on top of what
    // GetRotation chose. Front and the remaining sides get no correction.
    if (side == O::Right || side == O::Back)
        t.SetRotation(t.rotation() * engine::Euler(bodyPart.mirrorModifier));
    else if (side == O::Top)
        t.SetRotation(t.rotation() * engine::Euler(bodyPart.topModifier));
}

void Builder::RemovePartFromCreature(engine::GameObject* target) {
    if (!target || target->CompareTag("Heart") || !creature)
        return;
    // The hit object is expected to be a child of the part, so the part is looked for on its
    // parent. A hit whose parent has no BodyPart removes nothing.
    engine::GameObject* owner = target->transform().parent();
    BodyPart* part = owner ? owner->GetComponent<BodyPart>() : nullptr;
    if (!part || !part->attachmentController)
        return;
    // Links are undone while the part is still on the creature's list and its object exists;
    // Forget must come after this.
    part->attachmentController->RemoveAttachment();
    if (part->bodyPartType == BodyPartType::Body)
        part->attachmentController->ReleaseAllButBodies();
    if (part->Item())
        _inventorySnapshot->AddItemToInventory(part->Item());
    RefreshInventoryPanel();
    creature->RemoveBodyPart(part);
    Forget(*part);
    if (creature->heartController)
        creature->heartController->RepositionToCenter();
    ToggleHeartAndRings();
}

// Gives back the item and destroys the part, but leaves the creature's list, the attachment points
// and the heart alone. ResetCreature uses it for every part and then settles those once.
void Builder::RemovePartFromCreature(BodyPart& part) {
    if (part.Item())
        _inventorySnapshot->AddItemToInventory(part.Item());
    RefreshInventoryPanel();
    Forget(part);
}

void Builder::ReturnConnectedPart(BodyPart& _part) {
    // Unlike the overload above, this also takes the part off the creature's list. Re-centring the
    // heart and updating the rings are left to the caller.
    if (creature)
        creature->RemoveBodyPart(&_part);
    if (_part.Item())
        _inventorySnapshot->AddItemToInventory(_part.Item());
    RefreshInventoryPanel();
    Forget(_part);
}

// The part must not be used after this, so callers hand its item back first.
void Builder::Forget(BodyPart& part) {
    // Off the creature at once, so that re-centring in this frame counts only what stays.
    part.transform().SetParent(nullptr, true);
    engine().Destroy(&part.gameObject());
}

void Builder::BurstAt(BodyPart& part) {
    // One emitter serves all placements: it is moved to the newest part and played again. Without
    // it, placing works the same but shows no burst.
    if (engine::ParticleEmitter* sparks = placedEffect.get()) {
        sparks->transform().SetPosition(part.transform().position());
        sparks->Play();
    }
}

void Builder::AnnounceAddedSkill(const Item& item) {
    const auto& skills = item.Skills();
    if (skills.empty() || !skills.front())
        return;
    // The text is set before the banner is shown, so it does not appear with the previous card's
    // name. Only the item's first skill is announced.
    if (skillAddedAnnounceText)
        skillAddedAnnounceText->text = skills.front()->skillName + " Card added";
    if (!skillAddedAnnounce)
        return;
    if (auto* banner = skillAddedAnnounce->GetComponent<UIBanner>())
        banner->Show(); // a second card within the banner's time gets its full time too
    else
        skillAddedAnnounce->SetActive(true);
}

// Callers run this after the creature or its part list has changed, at the points where the
// creature may become empty or stop being so.
void Builder::ToggleHeartAndRings() {
    if (creature && creature->heartController)
        creature->heartController->ToggleHeartMesh();
    if (rings)
        rings->ToggleRings();
}

// --- controls

void Builder::InitInputListeners() {
    InputManager* input = Hub::Slot(&Hub::InputManager);
    if (!input) {
        engine().log().Log("Builder: no InputManager in this scene; touches do nothing");
        return;
    }
    // The input manager may still hold these listeners when the builder is gone; each then gets
    // null from the Ref and does nothing.
    const engine::Ref<Builder> self(this);
    input->OnTouchPhaseBegan.AddListener([self](const engine::Touch& t) {
        if (Builder* b = self.get())
            b->OnTouchPhaseBegan(t);
    });
    input->OnTouchPhaseEnded.AddListener([self](const engine::Touch& t) {
        if (Builder* b = self.get())
            b->OnTouchPhaseEnded(t);
    });
    input->OnTouchPhaseStationary.AddListener([self](const engine::Touch& t, float held) {
        if (Builder* b = self.get())
            b->OnTouchPhaseStationary(t, held);
    });
}

void Builder::AppendCreatureToPlatform(Creature* creatureToEdit) {
    // Assigned even when null, so that the tests of creature in the other methods see that there
    // is nothing to edit.
    creature = creatureToEdit;
    if (!creatureToEdit)
        return;
    if (platform)
        creatureToEdit->transform().SetParent(platform.get(), true);
    ToggleHeartAndRings();
    if (!creatureToEdit->bodyParts.empty() && creatureToEdit->heartController)
        creatureToEdit->heartController->RepositionToCenter();
}

void Builder::OnTouchPhaseBegan(const engine::Touch& touch) {
    if (_useMouse)
        return; // the editor's mouse is read instead
    // Set either way: a touch whose end the user interface swallowed must not arm this one.
    _objectWasSelectedFromStart = GetTransformFromRaycast(touch.position) != nullptr;
}

void Builder::OnTouchPhaseStationary(const engine::Touch& touch, float secondsHeld) {
    if (_useMouse || !_objectWasSelectedFromStart || !(secondsHeld > deletionHoldDuration))
        return;
    if (engine::GameObject* hit = GetTransformFromRaycast(touch.position))
        RemovePartFromCreature(hit);
    // Disarmed once the hold has been handled: otherwise lifting the finger could place a part
    // where one was just removed, and holding on could remove another.
    _objectWasSelectedFromStart = false;
}

void Builder::OnTouchPhaseEnded(const engine::Touch& touch) {
    if (_useMouse || !_objectWasSelectedFromStart)
        return;
    // The place where the finger lifts picks the target, not the place where it went down, so a
    // player can press anywhere on the creature and slide to a point.
    if (engine::GameObject* hit = GetTransformFromRaycast(touch.position))
        AddPartToCreature(hit);
    _objectWasSelectedFromStart = false;
}

// Does the work of the three touch handlers with the left button. Here a hold is judged only on
// release, whereas a touch removes the part while the finger is still down.
void Builder::MouseInputForDebugging() {
    const engine::Input& input = engine().input();
    const double now = engine().clock().time;
    // A click on the user interface is the interface's, not a touch on what lies behind it.
    const bool overUi = (input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0)) &&
                        engine().ui().IsPointerOverUi(input.mousePosition());
    if (input.GetMouseButtonDown(0)) {
        if (!overUi && GetTransformFromRaycast(input.mousePosition()))
            _objectWasSelectedFromStart = true;
        // Holds the time of the press, so the difference on release is how long the button was
        // down: pressed at 10.0 and released at 10.8 gives 0.8 s, which removes a part if
        // deletionHoldDuration is 0.5.
        _mouseHeldAlpha = static_cast<float>(now);
    }
    if (input.GetMouseButtonUp(0)) {
        engine::GameObject* hit = overUi ? nullptr : GetTransformFromRaycast(input.mousePosition());
        // Removal needs both an armed press and enough time. Any other release that hits something
        // counts as a tap and tries to place a part.
        if (_objectWasSelectedFromStart && now - _mouseHeldAlpha > deletionHoldDuration) {
            if (hit)
                RemovePartFromCreature(hit);
            _mouseHeldAlpha = 0;
        } else if (hit) {
            AddPartToCreature(hit);
        }
        _objectWasSelectedFromStart = false;
    }
}

void Builder::SelectItem(const std::shared_ptr<Item>& item) {
    if (!item)
        return;
    // Selecting only notes the choice; the item stays in the snapshot until TakeSelectedItem takes
    // it for a placement. A null item leaves the earlier selection standing.
    selectedItem = item;
    if (uiItemStats)
        uiItemStats->VisualizeStats(*item);
    if (builderTutorial && builderTutorial->isTutorialActive)
        builderTutorial->CompleteStepOne();
}

void Builder::SaveCreature() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    InventorySerializer* inventories = GameManager::Service(&GameManager::InventorySerializer);
    CreatureSerializer* creatures = GameManager::Service(&GameManager::CreatureSerializer);
    // Tested before anything is changed, so this return leaves the record and the screen as they
    // were.
    if (!data || !inventories || !creatures) {
        engine().log().Log("Builder: no PersistentData, InventorySerializer or "
                           "CreatureSerializer service; nothing was saved");
        return;
    }
    // Must be taken before the tutorial step and the hit points below can change the record, or
    // PutBack would restore values that are already new.
    const LastSave last = LastSave::Of(*data->liveSaveData);
    if (builderTutorial && builderTutorial->isTutorialActive)
        builderTutorial->CompleteStepFour();
    // From here until HideSaveLock runs, AddPartToCreature refuses placements and no free points
    // are offered.
    if (saveLockImage)
        saveLockImage->gameObject().SetActive(true);
    if (savedNotice)
        savedNotice->SetActive(false);
    // Paused before the platform is set straight, so that a tween cannot turn it again. The
    // creature hangs under the platform, so its parts' world positions turn with it.
    engine().tweens().PauseAll();
    if (platform)
        platform->transform().SetRotation(engine::Identity());
    // An empty creature leaves the recorded maximum hit points as they are.
    if (creature && !creature->bodyParts.empty()) {
        creature->CalculateMaxHp();
        if (!data->liveSaveData->playerAttributes)
            data->liveSaveData->playerAttributes = std::make_shared<PlayerAttributes>();
        data->liveSaveData->playerAttributes->_maxHp = creature->battleStats.MaxHp();
    }
    // Both halves go into the record first and reach the file in one write: the parts on the
    // creature and the items beside it are never saved one without the other.
    try {
        // Thrown inside the try so that a missing creature takes the same way out as a failed
        // store: record put back, player told, lock hidden.
        if (!creature)
            throw std::runtime_error("there is no creature to save");
        creatures->StoreCreature(*creature);
    } catch (const std::exception& e) {
        engine().log().Error(std::string("Builder: the creature was not saved: ") + e.what());
        last.PutBack(*data->liveSaveData);
        data->TellNotSaved("the creature could not be recorded");
        HideSaveLock();
        return;
    }
    // Reached only when the creature is in the record, because the catch above returns.
    inventories->StoreInventory(*_inventorySnapshot);
    // A failed write keeps the new creature and inventory in the live record, so the next
    // save that works writes them; the player is told, and may try again at once.
    if (data->SaveFile())
        StartRoutine(DisableSaveLock());
    else
        HideSaveLock();
}

void Builder::HideSaveLock() {
    if (saveLockImage)
        saveLockImage->gameObject().SetActive(false);
}

engine::Routine Builder::DisableSaveLock() {
    // The file is already written when this starts. The lock, and with it the refusal of
    // placements, stays for one more second before the notice replaces it.
    co_await engine::Wait{1.0f};
    HideSaveLock();
    if (!savedNotice)
        co_return;
    savedNotice->SetActive(true);
    co_await engine::Wait{savedNoticeSeconds};
    // A save started meanwhile hid it and shows it again when it is done.
    if (savedNotice && !SaveLockShown())
        savedNotice->SetActive(false);
}

void Builder::ResetCreature() {
    if (!creature || creature->bodyParts.empty())
        return;
    // Walks a copy, so the loop does not depend on the creature's own list, which is cleared once
    // at the end.
    const auto parts = creature->bodyParts;
    for (const auto& ref : parts)
        if (BodyPart* part = ref.get())
            RemovePartFromCreature(*part);
    creature->bodyParts.clear();
    // The overload used in the loop leaves attachment points alone, so the creature's own point,
    // closed by the first part, has to be opened here.
    if (auto* heart = creature->gameObject().GetComponent<AttachmentPoint>())
        heart->OpenToAttachment();
    if (creature->heartController)
        creature->heartController->RepositionToCenter();
    ToggleHeartAndRings();
}

void Builder::Cheat() {
    // Each call adds the whole package again, and a blueprint listed twice gives two items. They
    // go into the snapshot only, so a save is needed to record them.
    for (const auto& blueprint : cheatPackage)
        if (blueprint)
            _inventorySnapshot->AddItemToInventory(std::make_shared<Item>(blueprint));
}

void Builder::Register(engine::Registry& r) {
    // The creature, the selection and the inventory snapshot are not registered as fields;
    // AppendCreatureToPlatform, SelectItem and OnCreate fill them at run time.
    r.Component<Builder>("Builder")
        .Field("builderTutorial", &Builder::builderTutorial)
        .Field("cheatPackage", &Builder::cheatPackage)
        .Field("platform", &Builder::platform)
        .Field("rings", &Builder::rings)
        .Field("saveLockImage", &Builder::saveLockImage)
        .Field("savedNotice", &Builder::savedNotice)
        .Field("savedNoticeSeconds", &Builder::savedNoticeSeconds)
        .Field("uiInventory", &Builder::uiInventory)
        .Field("uiItemStats", &Builder::uiItemStats)
        .Field("skillAddedAnnounce", &Builder::skillAddedAnnounce)
        .Field("skillAddedAnnounceText", &Builder::skillAddedAnnounceText)
        .Field("placedEffect", &Builder::placedEffect)
        .Field("deletionHoldDuration", &Builder::deletionHoldDuration)
        .Method("SaveCreature", &Builder::SaveCreature)
        .Method("ResetCreature", &Builder::ResetCreature)
        .Method("Cheat", &Builder::Cheat);
}
