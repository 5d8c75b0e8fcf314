#include "campaign/WorldmapTutorial.h"

#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void WorldmapTutorial::OnStart() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data || data->liveSaveData->mapTutorialCompleted)
        return;
    isTutorialActive = true;
    if (engine::GameObject* arrow = tutorialArrow.get())
        arrow->SetActive(true);
}

void WorldmapTutorial::TutorialCompleted() {
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->mapTutorialCompleted = true;
}

void WorldmapTutorial::Register(engine::Registry& r) {
    r.Component<WorldmapTutorial>("WorldmapTutorial")
        .Field("tutorialArrow", &WorldmapTutorial::tutorialArrow);
}
