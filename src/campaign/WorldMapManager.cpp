/*
 * Runs the world map scene: on creation it stops leftover tweens and makes sure the home music is
 * on, and on request it loads the bonfire scene. Music and campaign data come from services on the
 * root object, which outlive the scene. It shares isTutorialActive with WorldmapTutorial, which
 * sets it at start and is told here when the trip completes the tutorial.
 */
#include "campaign/WorldMapManager.h"

#include "campaign/CampaignManager.h"
#include "campaign/WorldmapTutorial.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"

void WorldMapManager::OnCreate() {
    engine().tweens().KillAll();
    CampaignManager* run = GameManager::Service(&GameManager::CampaignManager);
    AudioManager* audio = GameManager::Service(&GameManager::AudioManager);
    if (!run || !audio) {
        engine().log().Log("WorldMapManager: no root services; the map plays silent");
        return;
    }
    // PlayMusic starts a clip from the beginning, so the clip is compared first; coming back to
    // the map with the home music already on does not restart it.
    const engine::AudioSource* music = audio->MusicAudioSource();
    if (!music || music->clip != run->homeMusic)
        audio->PlayMusic(run->homeMusic);
}

void WorldMapManager::GoLocationBonfire() {
    // Completion is recorded before the scene load, and only if the tutorial was found open when
    // the map started.
    if (WorldmapTutorial* tutorial = worldmapTutorial.get(); tutorial && tutorial->isTutorialActive)
        tutorial->TutorialCompleted();
    engine().LoadScene(bonfireSceneIndex);
}

void WorldMapManager::Register(engine::Registry& r) {
    r.Component<WorldMapManager>("WorldMapManager")
        .Field("worldmapTutorial", &WorldMapManager::worldmapTutorial)
        .SceneIndexField("bonfireSceneIndex", &WorldMapManager::bonfireSceneIndex)
        .Method("GoLocationBonfire", &WorldMapManager::GoLocationBonfire);
}
