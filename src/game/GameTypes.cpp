#include "game/GameTypes.h"

#include "engine/Registry.h"

#include "ambience/Hover.h"
#include "ambience/RotateRings.h"
#include "ambience/RotatingPlatformController.h"
#include "ambience/SneakyPlainsSnakeManager.h"
#include "ambience/TrailerTurntable.h"
#include "builder/Builder.h"
#include "builder/BuilderTutorial.h"
#include "builder/CameraZoom.h"
#include "builder/InputManager.h"
#include "builder/PlatformRotator.h"
#include "builder/UIBanner.h"
#include "builder/UIEditorNav.h"
#include "builder/UIInventory.h"
#include "builder/UIInventoryFilter.h"
#include "builder/UIItemStats.h"
#include "builder/UIItemStatsSkillcard.h"
#include "builder/UIOpenBuilder.h"
#include "builder/UI_Item.h"
#include "campaign/CampaignManager.h"
#include "core/AudioManager.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/InitialSaveData.h"
#include "core/LoadingScreen.h"
#include "core/PersistentData.h"
#include "core/Pooler.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "creature/HeartController.h"
#include "creature/RingsController.h"
#include "items/AttackSkill.h"
#include "items/BiteSkill.h"
#include "items/BlockSkill.h"
#include "items/ClawSkill.h"
#include "items/HealSkill.h"
#include "items/InventorySerializer.h"
#include "items/Item.h"
#include "items/ItemBlueprint.h"
#include "items/ItemDatabase.h"
#include "items/ItemQueryEngine.h"

namespace {

// The root object and its services, and the loading screen's prologue: the fields that
// name types of every layer.
void RegisterRoot(engine::Registry& r) {
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("prologueCampaign", &LoadingScreen::prologueCampaign);
    using G = GameManager;
    r.Component<::Hub>("Hub");
    r.Component<G>("GameManager")
        .Field("Hub", &G::Hub)
        .Field("PersistentData", &G::PersistentData)
        .Field("CreatureSerializer", &G::CreatureSerializer)
        .Field("CampaignManager", &G::CampaignManager)
        .Field("ItemQueryEngine", &G::ItemQueryEngine)
        .Field("InventorySerializer", &G::InventorySerializer)
        .Field("AudioManager", &G::AudioManager);
}

} // namespace

void RegisterGameTypes(engine::Registry& r) {
    RegisterRoot(r);
    PersistentData::Register(r);
    InitialSaveData::Register(r);
    AudioManager::Register(r);
    Pooler::Register(r);
    GameCamera::Register(r);
    CampaignManager::Register(r);
    Creature::Register(r);
    BodyPart::Register(r);
    AttachmentController::Register(r);
    AttachmentPoint::Register(r);
    HeartController::Register(r);
    RingsController::Register(r);
    CreatureSerializer::Register(r);
    Builder::Register(r);
    InputManager::Register(r);
    BuilderTutorial::Register(r);
    UIBanner::Register(r);
    UIEditorNav::Register(r);
    UIInventory::Register(r);
    UIInventoryFilter::Register(r);
    UI_Item::Register(r);
    UIItemStats::Register(r);
    UIItemStatsSkillcard::Register(r);
    PlatformRotator::Register(r);
    CameraZoom::Register(r);
    UIOpenBuilder::Register(r);
    BaseSkill::Register(r);
    AttackSkill::Register(r);
    BiteSkill::Register(r);
    ClawSkill::Register(r);
    BlockSkill::Register(r);
    HealSkill::Register(r);
    ItemBlueprint::Register(r);
    ItemDatabase::Register(r);
    Item::Register(r);
    ItemQueryEngine::Register(r);
    InventorySerializer::Register(r);
    Hover::Register(r);
    RotatingPlatformController::Register(r);
    RotateRings::Register(r);
    TrailerTurntable::Register(r);
    SneakyPlainsSnakeManager::Register(r);
}
