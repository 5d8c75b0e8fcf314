/*
 * Decides at start which pointers the world map shows, from two facts in the live save: whether a
 * creature with body parts exists and whether the map tutorial is done. The build pointers depend
 * on the creature alone, while the tutorial arrow needs both. WorldMapManager later reads
 * isTutorialActive and calls TutorialCompleted on the way to the bonfire.
 */
#include "campaign/WorldmapTutorial.h"

#include "campaign/Widgets.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void WorldmapTutorial::OnStart() {
    const bool mustBuild = !HasSavedCreature();
    widgets::Show(buildArrow, mustBuild);
    widgets::Show(buildHint, mustBuild);
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    if (!data || data->liveSaveData->mapTutorialCompleted)
        return;
    // Set even when the build pointers are shown instead. With no creature and an open tutorial,
    // buildArrow and buildHint appear, tutorialArrow stays hidden, and going to the bonfire still
    // completes the tutorial.
    isTutorialActive = true;
    widgets::Show(tutorialArrow, !mustBuild);
}

// Any missing link, from the service down to the parts list, counts as no creature, and so does an
// empty list.
bool WorldmapTutorial::HasSavedCreature() {
    PersistentData* data = GameManager::Service(&GameManager::PersistentData);
    const SerializedCreature* creature =
        data && data->liveSaveData ? data->liveSaveData->serializedCreature.get() : nullptr;
    return creature && creature->bodyParts && !creature->bodyParts->empty();
}

void WorldmapTutorial::TutorialCompleted() {
    if (PersistentData* data = GameManager::Service(&GameManager::PersistentData))
        data->liveSaveData->mapTutorialCompleted = true;
}

void WorldmapTutorial::Register(engine::Registry& r) {
    r.Component<WorldmapTutorial>("WorldmapTutorial")
        .Field("tutorialArrow", &WorldmapTutorial::tutorialArrow)
        .Field("buildArrow", &WorldmapTutorial::buildArrow)
        .Field("buildHint", &WorldmapTutorial::buildHint);
}
