// Item types, skills and the item database as documents, read through the game's registry.
#include "core/GameManager.h"
#include "engine/Content.h"
#include "engine/Harness.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "game/support/BootScene.h"
#include "items/BaseSkill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct GameRegistry : Registry {
    GameRegistry() {
        RegisterEngineTypes(*this);
        RegisterGameTypes(*this);
    }
};

// A content folder holding the given documents.
struct ContentFolder {
    TempFolder folder;
    explicit ContentFolder(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) {
            fs::create_directories((folder.path / path).parent_path());
            std::ofstream(folder.path / path) << text;
        }
    }
};

std::string Blueprint(const std::string& id) {
    return R"({"kind": "ItemBlueprint", "_itemBlueprintId": ")" + id +
           R"(", "_baseStats": {"_baseHealth": 10}})";
}

TEST(ItemContent, ADatabaseRepeatingAnIdIsRefusedNamingBothFiles) {
    ContentFolder c({{"items/fin.json", Blueprint("fin")},
                     {"items/claw.json", Blueprint("claw")},
                     {"items/fin_copy.json", Blueprint("fin")},
                     {"items/database.json", R"({"kind": "ItemDatabase", "_items": [
                         "items/fin.json", "items/claw.json", "items/fin_copy.json"]})"}});
    GameRegistry registry;
    Content content(registry, c.folder.path);
    const std::vector<std::string> errors = content.CheckAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (c.folder.path / "items/database.json").string() +
                             ": _items[2]: item id 'fin' of items/fin_copy.json is already that "
                             "of items/fin.json (_items[0])");
    EXPECT_THROW(content.LoadAsset<ItemDatabase>("items/database.json"), ContentError);
}

TEST(ItemContent, ADatabaseWithAnEmptyEntryIsRefused) {
    ContentFolder c(
        {{"items/fin.json", Blueprint("fin")},
         {"db.json", R"({"kind": "ItemDatabase", "_items": ["items/fin.json", null]})"}});
    GameRegistry registry;
    Content content(registry, c.folder.path);
    const std::vector<std::string> errors = content.CheckAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("db.json: _items[1]: an empty entry"), std::string::npos) << errors[0];
}

TEST(ItemContent, SkillDocumentsTakeOnlyTheFieldsTheirAuthorsSet) {
    ContentFolder c(
        {{"bite.json", R"({"kind": "BiteSkill", "_repeatXTimes": 2})"},
         {"built.json", R"({"kind": "AttackSkill", "skillDescription": "Deal 9 damage"})"},
         {"base.json", R"({"kind": "BaseSkill"})"}});
    GameRegistry registry;
    Content content(registry, c.folder.path);
    const std::vector<std::string> errors = content.CheckAll();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("base.json: kind: 'BaseSkill' is abstract"), std::string::npos);
    EXPECT_NE(errors[1].find("bite.json: _repeatXTimes: unknown field of BiteSkill"),
              std::string::npos);
    EXPECT_NE(errors[2].find("built.json: skillDescription: unknown field"), std::string::npos);
}

// The game's own boot scene: the catalogue and the inventory service on the root.
TEST(ItemContent, TheBootSceneServesTheShippedCatalogue) {
    TempFolder saves;
    GameManager::Instance = nullptr;
    GameRegistry registry;
    Content content(registry, CHIMERA_CONTENT_DIR);
    Harness h;
    content.RegisterScenes(h.engine());
    h.engine().LoadSceneNow(0);
    GameManager& root = *GameManager::Instance;
    ASSERT_TRUE(root.ItemQueryEngine && root.InventorySerializer);
    auto claw = root.ItemQueryEngine->GetItemById("claw_basic");
    ASSERT_NE(claw, nullptr);
    ASSERT_FALSE(claw->Skills().empty());
    auto card = claw->Skills().front()->Clone();
    card->Build(Item(claw).UpgradeCount());
    EXPECT_EQ(card->skillDescription, "Deal 36 damage 3 times");
    EXPECT_NE(root.InventorySerializer->GetInventorySnapshot(), nullptr);
    // The inventory panel stacks equal items by template name: each type needs its own.
    std::map<std::string, std::string> typeOfTemplate;
    for (const auto& [id, blueprint] : root.ItemQueryEngine->ItemDatabase()) {
        ASSERT_NE(blueprint->ItemTemplate(), nullptr) << id;
        auto [at, fresh] = typeOfTemplate.emplace(blueprint->ItemTemplate()->name(), id);
        EXPECT_TRUE(fresh) << id << " and " << at->second << " share a template name";
    }
    GameManager::Instance = nullptr;
}

} // namespace
