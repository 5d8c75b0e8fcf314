#pragma once
// The game's own content booted headless: the root with its services from the boot scene,
// the shipped campaigns, and a room scene holding the room dialogs, played with taps at
// screen positions. The save folder is a fresh temporary directory.
#include "campaign/CampaignManager.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/support/BootScene.h"
#include "items/InventorySerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

struct GameContent {
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    GameContent() {
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        content = std::make_unique<engine::Content>(registry, CHIMERA_CONTENT_DIR);
    }
};

struct CampaignWorld {
    static constexpr int kRoomScene = 9; // the room dialogs on their own

    TempFolder folder;
    GameContent game;
    engine::Harness h;

    CampaignWorld() {
        GameManager::Instance = nullptr;
        game.content->RegisterScenes(h.engine());
        auto dialogs = game.content->LoadTemplate("templates/ui/room-dialogs.json");
        h.engine().RegisterScene(kRoomScene, [dialogs](engine::Engine& e) {
            e.CreateObject("Room");
            dialogs->Instantiate(e);
        });
        h.engine().LoadSceneNow(0);
        h.Step();
    }
    ~CampaignWorld() { GameManager::Instance = nullptr; }

    engine::Engine& engine() { return h.engine(); }
    GameManager& root() { return *GameManager::Instance; }
    CampaignManager& run() { return *root().CampaignManager; }
    GameData& save() { return *root().PersistentData->liveSaveData; }
    template <class T> engine::AssetRef<T> Asset(const std::string& path) {
        return game.content->LoadAsset<T>(path);
    }

    // Loads the room scene now, with the run state as it stands.
    void EnterRoomScene() {
        engine().LoadSceneNow(kRoomScene);
        h.Step();
    }

    // The object called `name`, shown or hidden; nullptr when there is none.
    engine::GameObject* Object(const std::string& name) {
        for (engine::GameObject* o : engine().RootObjects())
            if (engine::GameObject* found = Within(*o, name))
                return found;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        engine::GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* o = Object(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + name + ">";
    }
    template <class T> T& On(const std::string& name) {
        engine::GameObject* o = Object(name);
        EXPECT_TRUE(o) << name;
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c)
            throw std::runtime_error("no such component on " + name);
        return *c;
    }

    // A tap at the centre of a shown user-interface object; false when it is not shown.
    bool TapUi(const std::string& name) {
        engine::GameObject* o = Object(name);
        if (!o || !o->activeInHierarchy())
            return false;
        engine().ui().Layout();
        auto* rect = o->GetComponent<engine::UiRect>();
        if (!rect)
            return false;
        h.Tap(rect->ScreenRect().center());
        return true;
    }

    // The save file as it is on disk.
    GameData SavedGame() {
        std::ifstream f(root().PersistentData->SavePath(), std::ios::binary);
        std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(f), {});
        auto data = PersistentData::ByteArrayToClass(bytes);
        if (!data)
            throw std::runtime_error("no save file");
        return *data;
    }
    std::size_t SavedInventorySize() {
        GameData saved = SavedGame();
        return saved.serializedInventory && saved.serializedInventory->_serializedItems
                   ? saved.serializedInventory->_serializedItems->size()
                   : 0;
    }
    std::size_t LiveInventorySize() {
        return root().InventorySerializer->GetInventorySnapshot()->Items().size();
    }
    int Lines(const std::string& part) const {
        int n = 0;
        for (const auto& line : h.log())
            n += line.find(part) != std::string::npos;
        return n;
    }

  private:
    static engine::GameObject* Within(engine::GameObject& o, const std::string& name) {
        if (o.name == name && !o.destroying())
            return &o;
        for (engine::GameObject* child : o.transform().children())
            if (engine::GameObject* found = Within(*child, name))
                return found;
        return nullptr;
    }
};
