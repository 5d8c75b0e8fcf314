#pragma once
// The game's own content, booted headless, with the builder scene one load away: the root and
// its services from the boot scene, a save folder of its own, and touches at the screen
// points where the builder's camera shows an object or where a widget is laid out.
#include "game/support/BootScene.h"

#include "builder/Builder.h"
#include "builder/UIInventory.h"
#include "builder/UI_Item.h"
#include "core/Hub.h"
#include "creature/Creature.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct BuilderGame {
    static constexpr int kWorldMap = 1;
    static constexpr int kBuilderScene = 5;

    TempFolder folder;
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    engine::Harness h;

    // Boots with the prologue finished, and the builder tutorial done unless asked for.
    explicit BuilderGame(bool tutorialDone = true) {
        GameManager::Instance = nullptr;
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        content = std::make_unique<engine::Content>(registry, CHIMERA_CONTENT_DIR);
        content->RegisterScenes(h.engine());
        h.engine().LoadSceneNow(0);
        // As the prologue leaves it: finished, with the ready-made creature given up.
        data().liveSaveData->finishedPrologue = true;
        data().liveSaveData->serializedCreature = std::make_shared<SerializedCreature>();
        data().liveSaveData->builderTutorialCompleted = tutorialDone;
    }
    ~BuilderGame() { GameManager::Instance = nullptr; }

    engine::Engine& engine() { return h.engine(); }
    PersistentData& data() { return *GameManager::Instance->PersistentData; }
    Builder& builder() { return *Hub::Slot(&Hub::Builder); }
    Creature& creature() { return *builder().creature; }
    UIInventory& inventory() { return *builder().uiInventory; }

    // Loads the builder scene and lets it start.
    void OpenBuilder() {
        engine().LoadSceneNow(kBuilderScene);
        h.Step(2);
    }

    // Where the main camera shows a world point.
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::main(engine())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vec2 ScreenOf(const engine::GameObject& o) {
        return ScreenOf(o.transform().position());
    }
    // Where the camera shows the centre of an object's collider (a point's touch target).
    engine::Vec2 ScreenOfCollider(const engine::GameObject& o) {
        const auto* box = o.GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(box) << o.name;
        return ScreenOf(o.transform().TransformPoint(box ? box->center : engine::Vec3(0)));
    }
    // The centre of a laid-out widget.
    engine::Vec2 CenterOf(const std::string& name) {
        engine::GameObject* o = engine().Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<engine::UiRect>()->ScreenRect().center() : engine::Vec2(-1);
    }
    void TapUi(const std::string& name) { h.Tap(CenterOf(name)); }
    // A finger held still at a point, then lifted.
    void Hold(engine::Vec2 at, double seconds) {
        engine().input().PressFinger(0, at);
        h.StepSeconds(seconds);
        engine().input().ReleaseFinger(0);
        h.Step();
    }

    // The shown entry of an item type, or null.
    UI_Item* EntryOf(const std::string& blueprintId, int level = 1) {
        for (const auto& entry : inventory().uiItemPool)
            if (entry && entry->gameObject().activeSelf() && entry->Item() &&
                entry->Item()->ItemBlueprintId() == blueprintId &&
                entry->Item()->UpgradeCount() == level)
                return entry.get();
        return nullptr;
    }
    // Selects an item type by touching its entry.
    void Select(const std::string& blueprintId) {
        UI_Item* entry = EntryOf(blueprintId);
        ASSERT_TRUE(entry) << blueprintId;
        h.Tap(entry->gameObject().GetComponent<engine::UiRect>()->ScreenRect().center());
    }
    // Ids of the builder's snapshot, in order.
    std::vector<std::string> SnapshotIds() {
        std::vector<std::string> ids;
        for (const auto& item : builder()._inventorySnapshot->Items())
            ids.push_back(item->ItemBlueprintId());
        return ids;
    }
};
