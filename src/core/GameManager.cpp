#include "core/GameManager.h"
#include "engine/Registry.h"

#include "campaign/CampaignManager.h"
#include "core/AudioManager.h"
#include "core/Hub.h"
#include "core/PersistentData.h"
#include "creature/CreatureSerializer.h"
#include "engine/Engine.h"
#include "items/InventorySerializer.h"
#include "items/ItemQueryEngine.h"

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

void GameManager::Register(engine::Registry& r) {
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
