/*
 * Registers game types with the engine's registry in one pass: the root and core types first, then
 * the campaign manager and the ambience components. The types' own Register functions declare the
 * names and fields, as AudioManager's does, so this list only decides which types are included. A
 * type added to it needs its header and one call.
 */
#include "core/GameTypes.h"

#include "ambience/Hover.h"
#include "ambience/RotateRings.h"
#include "ambience/RotatingPlatformController.h"
#include "ambience/SneakyPlainsSnakeManager.h"
#include "ambience/TrailerTurntable.h"
#include "campaign/CampaignManager.h"
#include "core/AudioManager.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/InitialSaveData.h"
#include "core/LoadingScreen.h"
#include "core/PersistentData.h"
#include "core/Pooler.h"

void RegisterGameTypes(engine::Registry& r) {
    GameManager::Register(r);
    PersistentData::Register(r);
    InitialSaveData::Register(r);
    AudioManager::Register(r);
    LoadingScreen::Register(r);
    Pooler::Register(r);
    GameCamera::Register(r);
    CampaignManager::Register(r);
    Hover::Register(r);
    RotatingPlatformController::Register(r);
    RotateRings::Register(r);
    TrailerTurntable::Register(r);
    SneakyPlainsSnakeManager::Register(r);
}
