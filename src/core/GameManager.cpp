#include "core/GameManager.h"

#include "core/PersistentData.h"
#include "engine/Engine.h"

engine::Ref<GameManager> GameManager::Instance;

void GameManager::OnCreate() {
    engine::Clock& clock = engine().clock();
    clock.targetFrameRate = 60;
    clock.sleepTimeout = -1; // the screen never sleeps while the game runs
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        // The boot scene loaded again brings a second root: the first one stays in charge.
        engine().Destroy(&gameObject());
        return;
    }
    engine().KeepAcrossSceneLoads(&gameObject());
    if (PersistentData)
        PersistentData->LoadFile();
    else
        engine().log().Error("GameManager: no PersistentData service; progress is not kept");
}
