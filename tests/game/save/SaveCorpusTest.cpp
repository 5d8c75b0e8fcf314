// The save files of tests/data/saves, each written by the game at one kind of progress
// (tools/make_saves.sh plays them again), read by this build as the next start reads them:
// loaded through PersistentData from the boot scene of the shipped content, the creature
// rebuilt, and the progress they hold checked. A change that cannot read an old save fails
// here; the harness also fails on any error the load logs.
#include "game/support/BootScene.h"

#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSaves = fs::path(CHIMERA_SOURCE_DIR) / "tests/data/saves";

struct Progress {
    std::string file;
    bool finishedPrologue;
    bool battleTutorialCompleted;
    std::vector<std::string> parts; // the rebuilt creature's item types, in saved order
    std::size_t inventory;
    std::vector<std::string> bossesSlain;
    int maxHp;
    int attackUpgrades;
};

const std::vector<std::string> kReadyMade = {"torso_basic", "leg_basic",  "leg_basic",
                                             "claw_basic",  "head_basic", "tail_basic"};

const Progress kCorpus[] = {
    // The prologue lost on its first turns: the first save a first start writes.
    {"first-start.sav", false, false, kReadyMade, 7, {}, 425, 0},
    // The prologue lost after the battle tutorial was played.
    {"mid-prologue.sav", false, true, kReadyMade, 7, {}, 425, 0},
    // The realm entered: the ready-made creature given up, its reward banked.
    {"after-prologue.sav", true, true, {}, 9, {}, 425, 0},
    {"built-creature.sav", true, true, {"torso_basic", "leg_basic", "leg_basic"}, 6, {}, 533, 0},
    // A whole Sneaky Plains run, its boss thrown and its reward taken.
    {"beaten-boss.sav",
     true,
     true,
     {"torso_basic"},
     17,
     {"elsewhere", "plains_thornback"},
     640,
     16},
};

// The shipped content booted headless over a data folder holding one save file.
struct SavedGame {
    TempFolder folder;
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    engine::Harness h;

    explicit SavedGame(const fs::path& save) {
        GameManager::Instance = nullptr;
        fs::copy_file(save, folder.path / "chimera.sav");
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        content = std::make_unique<engine::Content>(registry, CHIMERA_CONTENT_DIR);
        content->RegisterScenes(h.engine());
        h.engine().LoadSceneNow(0);
    }
    ~SavedGame() { GameManager::Instance = nullptr; }

    GameManager& root() { return *GameManager::Instance; }
    GameData& data() { return *root().PersistentData->liveSaveData; }
};

TEST(SaveCorpus, EveryKindOfProgressLoadsWithWhatItHolds) {
    for (const Progress& p : kCorpus) {
        SCOPED_TRACE(p.file);
        SavedGame game(kSaves / p.file);
        const GameData& d = game.data();
        EXPECT_EQ(d.finishedPrologue, p.finishedPrologue);
        EXPECT_EQ(d.battleTutorialCompleted, p.battleTutorialCompleted);
        ASSERT_TRUE(d.playerAttributes);
        EXPECT_EQ(d.playerAttributes->_maxHp, p.maxHp);
        EXPECT_EQ(d.playerAttributes->_attackUpgrades, p.attackUpgrades);
        std::vector<std::string> bosses;
        for (const NullableString& boss :
             d.playerAttributes->_bossesSlain.value_or(std::vector<NullableString>{}))
            bosses.push_back(boss.value_or("(null)"));
        EXPECT_EQ(bosses, p.bossesSlain);

        EXPECT_EQ(game.root().InventorySerializer->GetInventorySnapshot()->Items().size(),
                  p.inventory);

        Creature* creature = game.root().CreatureSerializer->GetCreature();
        ASSERT_TRUE(creature);
        std::vector<std::string> parts;
        for (const auto& part : creature->bodyParts) {
            ASSERT_TRUE(part && part->Item());
            parts.push_back(part->Item()->ItemBlueprintId());
        }
        EXPECT_EQ(parts, p.parts);
        EXPECT_EQ(creature->CalculateMaxHp() > 0, !p.parts.empty());
    }
}

TEST(SaveCorpus, EveryFileOfTheCorpusIsChecked) {
    std::set<std::string> files, checked;
    for (const auto& entry : fs::directory_iterator(kSaves))
        if (entry.path().extension() == ".sav")
            files.insert(entry.path().filename().string());
    for (const Progress& p : kCorpus)
        checked.insert(p.file);
    EXPECT_EQ(files, checked);
}

} // namespace
