/*
 * Gathers the registration of the game's types behind one call that fills the registry it is
 * given. RegisterGameTypes first runs RegisterRoot, which states the required scenes and describes
 * the loading screen, the hub and the game manager directly, and then calls the static Register
 * function of one type after another. Those functions hold the names and fields of their own
 * types, so a change to a type's fields is made beside that type and not here. The registry is the
 * only state passed between the calls.
 */
#include "game/GameTypes.h"

#include "engine/Registry.h"

#include "ads/AdManager.h"
#include "ads/AnalyticsStarter.h"
#include "ambience/Hover.h"
#include "ambience/RotateRings.h"
#include "ambience/RotatingPlatformController.h"
#include "ambience/SneakyPlainsSnakeManager.h"
#include "ambience/TrailerTurntable.h"
#include "battle/BattleCameraFrame.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleEffectsManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleMotion.h"
#include "battle/BattleTutorial.h"
#include "battle/Claw.h"
#include "battle/DeckManager.h"
#include "battle/DefaultDeck.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "battle/UISkillCard.h"
#include "builder/AttachmentMarkers.h"
#include "builder/Builder.h"
#include "builder/BuilderTutorial.h"
#include "builder/CameraZoom.h"
#include "builder/InputManager.h"
#include "builder/PlatformRotator.h"
#include "builder/UIBanner.h"
#include "builder/UICreatureSummary.h"
#include "builder/UIEditorNav.h"
#include "builder/UIInventory.h"
#include "builder/UIInventoryFilter.h"
#include "builder/UIItemStats.h"
#include "builder/UIItemStatsSkillcard.h"
#include "builder/UIOpenBuilder.h"
#include "builder/UI_Item.h"
#include "campaign/BossController.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignManager.h"
#include "campaign/EnemyCreatureGenerator.h"
#include "campaign/LootTable.h"
#include "campaign/MutationMarker.h"
#include "campaign/MutationPoint.h"
#include "campaign/Room.h"
#include "campaign/RoomPostBattleController.h"
#include "campaign/RoomSetupController.h"
#include "campaign/UIBattleLost.h"
#include "campaign/UIBonfire.h"
#include "campaign/UIBossWon.h"
#include "campaign/UIChest.h"
#include "campaign/UICrossroads.h"
#include "campaign/UIDeadend.h"
#include "campaign/UIEmbark.h"
#include "campaign/UILootItem.h"
#include "campaign/UILootWindow.h"
#include "campaign/UINextRoom.h"
#include "campaign/UIRoomCounter.h"
#include "campaign/UIRoomHint.h"
#include "campaign/UI_ReturnToMap.h"
#include "campaign/WorldMapManager.h"
#include "campaign/WorldmapTutorial.h"
#include "core/AudioManager.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/InitialSaveData.h"
#include "core/LoadingScreen.h"
#include "core/PersistentData.h"
#include "core/Pooler.h"
#include "core/SaveNotice.h"
#include "core/StartingCreature.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "creature/HeartController.h"
#include "creature/RingsController.h"
#include "engine/ui/Image.h"
#include "fur/Fur.h"
#include "fur/FurCoat.h"
#include "fur/FurStyle.h"
#include "fur/Painter.h"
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
    // The number picks the scene and the text says what it is for. The second call takes its
    // number from LoadingScreen, so the two stay in step when that constant changes.
    r.RequireScene(0, "the boot scene, where the game starts");
    r.RequireScene(LoadingScreen::kWorldMapScene, "the world map, which the loading screen opens");
    // The string is the name the registry is given and the member pointer says where the value
    // lives. Renaming the C++ member therefore needs an edit to the pointer but leaves the
    // registered name alone, while changing the string changes the name that the registry knows.
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("prologueCampaign", &LoadingScreen::prologueCampaign)
        .Field("loadingBar", &LoadingScreen::loadingBar);
    using G = GameManager;
    // Registered by name with no fields. ::Hub is the type, whereas &G::Hub below is the member of
    // GameManager that bears the same name.
    r.Component<::Hub>("Hub");
    // Apart from Hub, the types named like these fields are registered by their own calls in
    // RegisterGameTypes, which run after this function has returned.
    r.Component<G>("GameManager")
        .Field("Hub", &G::Hub)
        .Field("PersistentData", &G::PersistentData)
        .Field("CreatureSerializer", &G::CreatureSerializer)
        .Field("CampaignManager", &G::CampaignManager)
        .Field("ItemQueryEngine", &G::ItemQueryEngine)
        .Field("InventorySerializer", &G::InventorySerializer)
        .Field("AudioManager", &G::AudioManager)
        .Field("AdManager", &G::AdManager);
}

} // namespace

// Nothing here discovers types by itself: a new one needs its header included above and its own
// call in this list. The calls follow the source folders, which makes a missing one easier to
// spot.
void RegisterGameTypes(engine::Registry& r) {
    // Covers LoadingScreen, Hub and GameManager, which is why they have no call of their own
    // below.
    RegisterRoot(r);
    PersistentData::Register(r);
    SaveNotice::Register(r);
    StartingCreature::Register(r);
    InitialSaveData::Register(r);
    AudioManager::Register(r);
    Pooler::Register(r);
    GameCamera::Register(r);
    // From here to WorldmapTutorial come the types of the campaign folder, its windows and room
    // controllers included.
    CampaignManager::Register(r);
    BossController::Register(r);
    Campaign::Register(r);
    EnemyCreatureGenerator::Register(r);
    LootTable::Register(r);
    MutationMarker::Register(r);
    MutationPoint::Register(r);
    Room::Register(r);
    RoomPostBattleController::Register(r);
    RoomSetupController::Register(r);
    UIBattleLost::Register(r);
    UIBonfire::Register(r);
    UIRoomCounter::Register(r);
    UIRoomHint::Register(r);
    UIBossWon::Register(r);
    UIChest::Register(r);
    UICrossroads::Register(r);
    UIDeadend::Register(r);
    UIEmbark::Register(r);
    UILootItem::Register(r);
    UILootWindow::Register(r);
    UINextRoom::Register(r);
    UI_ReturnToMap::Register(r);
    WorldMapManager::Register(r);
    WorldmapTutorial::Register(r);
    // The creature folder, ending with CreatureSerializer; the builder folder follows it.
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
    AttachmentMarkers::Register(r);
    UIBanner::Register(r);
    UICreatureSummary::Register(r);
    UIEditorNav::Register(r);
    UIInventory::Register(r);
    UIInventoryFilter::Register(r);
    UI_Item::Register(r);
    UIItemStats::Register(r);
    UIItemStatsSkillcard::Register(r);
    PlatformRotator::Register(r);
    CameraZoom::Register(r);
    UIOpenBuilder::Register(r);
    // Placed ahead of the card kinds: its Register declares the SkillType enum and the fields that
    // the kinds share, and AttackSkill's registration names BaseSkill as its base. A new kind of
    // card belongs after this line.
    BaseSkill::Register(r);
    AttackSkill::Register(r);
    BiteSkill::Register(r);
    ClawSkill::Register(r);
    BlockSkill::Register(r);
    HealSkill::Register(r);
    // The battle folder starts here. Claw, registered further down, is a different type from the
    // ClawSkill above, so each has its own call.
    DefaultDeck::Register(r);
    DeckManager::Register(r);
    BattleManager::Register(r);
    BattleCanvas::Register(r);
    UISkillCard::Register(r);
    BattleEffectsManager::Register(r);
    BattleMotion::Register(r);
    Claw::Register(r);
    EnemyAI::Register(r);
    IntentionSign::Register(r);
    BattleTutorial::Register(r);
    BattleCameraFrame::Register(r);
    // The remaining item types; the skills, from the same folder, were registered before the
    // battle types.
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
    AdManager::Register(r);
    AnalyticsStarter::Register(r);
    // The fur types live in the FurFactory namespace, so their calls need the qualified name.
    // Painter's Register gives the registry just a name, with no fields, since its brush position
    // is a static member and not a value of each component.
    FurFactory::Fur::Register(r);
    FurFactory::FurStyle::Register(r);
    FurFactory::FurCoat::Register(r);
    FurFactory::Painter::Register(r);
}
