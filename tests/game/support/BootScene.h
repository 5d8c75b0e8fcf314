/*
 * Registers three scene builders with a test engine and wires up the components that the first one
 * creates. Constructing a BootScene loads nothing: Boot() loads scene 0, which runs BuildBoot.
 * That is when the fields below are read, so a test that wants other items, save data or a
 * creature template sets them first. Afterwards root() and data() reach the live components
 * through GameManager::Instance, which is cleared at both ends of the struct's life so that one
 * test's app does not leak into the next.
 */
#pragma once
// A boot scene built in code: the root object with its services and the loading screen,
// a world map (scene 1) and a campaign scene (scene 5), with the save folder in a fresh
// temporary directory.
#include "campaign/CampaignManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/LoadingScreen.h"
#include "core/PersistentData.h"
#include "creature/CreatureSerializer.h"
#include "engine/Harness.h"
#include "game/support/TempFolder.h"
#include "items/InventorySerializer.h"
#include "items/ItemQueryEngine.h"

struct BootScene {
    static constexpr int kCampaignScene = 5;

    // Declared before the harness, so the save folder is set before the engine is built and
    // removed only after it is gone.
    TempFolder folder;
    engine::Harness h;
    std::shared_ptr<InitialSaveData> initial = std::make_shared<InitialSaveData>();
    std::shared_ptr<Campaign> prologue = std::make_shared<Campaign>();
    std::shared_ptr<GameData> held; // a record a test holds across a load
    std::shared_ptr<engine::AudioClip> prologueMusic = std::make_shared<engine::AudioClip>();
    std::shared_ptr<ItemDatabase> items = std::make_shared<ItemDatabase>(); // the catalogue
    engine::TemplateRef creatureTemplate; // of the root's CreatureSerializer

    BootScene() {
        GameManager::Instance = nullptr; // each test starts a fresh app
        initial->maxHp = 425;
        prologueMusic->name = "prologue-theme";
        prologue->campaignSceneIndex = kCampaignScene;
        prologue->_campaignMusic = prologueMusic;
        prologue->entryPath = std::make_shared<Pathway>();
        auto& e = h.engine();
        // The builder captures this, so the struct must stay in place; TempFolder's deleted copy
        // constructor keeps it from being copied or moved.
        e.RegisterScene(0, [this](engine::Engine& en) { BuildBoot(en); });
        e.RegisterScene(1, [](engine::Engine& en) { en.CreateObject("World Map"); });
        e.RegisterScene(kCampaignScene, [](engine::Engine& en) { en.CreateObject("Room"); });
    }
    // Runs before the members are destroyed, so Instance is already null while the harness goes
    // down.
    ~BootScene() { GameManager::Instance = nullptr; }

    void BuildBoot(engine::Engine& e) {
        auto* root = e.CreateObject("GameManager");
        auto* gm = root->AddComponent<GameManager>();
        gm->Hub = root->AddComponent<Hub>();
        auto* pd = root->AddComponent<PersistentData>();
        pd->saveFileName = "test.sav";
        pd->initialSaveData = initial;
        gm->PersistentData = pd;
        gm->CampaignManager = root->AddComponent<CampaignManager>();
        auto* creatures = root->AddComponent<CreatureSerializer>();
        creatures->creatureTemplate = creatureTemplate;
        gm->CreatureSerializer = creatures;
        auto* catalogue = root->AddComponent<ItemQueryEngine>();
        catalogue->_itemDatabaseAsset = items;
        gm->ItemQueryEngine = catalogue;
        gm->InventorySerializer = root->AddComponent<InventorySerializer>();
        auto* audio = root->AddComponent<AudioManager>();
        audio->_musicAudioSource =
            e.CreateObject("Music", root)->AddComponent<engine::AudioSource>();
        audio->_sfxAudioSource = e.CreateObject("Sfx", root)->AddComponent<engine::AudioSource>();
        gm->AudioManager = audio;
        e.CreateObject("Loading Screen")->AddComponent<LoadingScreen>()->prologueCampaign =
            prologue;
    }

    void Boot() { h.engine().LoadSceneNow(0); }
    // Needs Boot() first: the constructor leaves Instance null.
    GameManager& root() { return *GameManager::Instance; }
    PersistentData& data() { return *root().PersistentData; }
    int roots() {
        int n = 0;
        // The comparison adds 1 per root object that holds a GameManager, so two apps alive at
        // once give 2.
        for (auto* o : h.engine().RootObjects())
            n += o->GetComponent<GameManager>() != nullptr;
        return n;
    }
};
