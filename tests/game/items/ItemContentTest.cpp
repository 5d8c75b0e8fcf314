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

// Documents name their kind, and the registry is what turns a kind into a type. Engine and game
// types are both registered so that a template and an item type can be read from the same folder.
struct GameRegistry : Registry {
    GameRegistry() {
        RegisterEngineTypes(*this);
        RegisterGameTypes(*this);
    }
};

// A content folder holding the given documents, and parts/fin.json, a part template.
struct ContentFolder {
    // The folder is a member, so a ContentFolder has to outlive the Content that reads from it.
    TempFolder folder;
    explicit ContentFolder(std::map<std::string, std::string> files) {
        // emplace does not overwrite, so a test that passes its own parts/fin.json keeps it.
        files.emplace("parts/fin.json", R"({"kind": "Template", "root": {"name": "Fin"}})");
        for (const auto& [path, text] : files) {
            // Opening a file for writing does not create its folders, so they are made first.
            fs::create_directories((folder.path / path).parent_path());
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before a test reads it.
            std::ofstream(folder.path / path) << text;
        }
    }
};

// The id is put into the JSON as it is, so it must not hold quotes or backslashes. The template it
// names is the one ContentFolder adds to each folder.
std::string Blueprint(const std::string& id) {
    return R"({"kind": "ItemBlueprint", "_itemBlueprintId": ")" + id +
           R"(", "_itemTemplate": "parts/fin.json", "_baseStats": {"_baseHealth": 10}})";
}

// Content that loads but would break play: each refused with the file and the field, by
// check-content and by the game's start alike (both read documents through the loader).
TEST(ItemContent, ValuesThatWouldBreakPlayAreRefusedWithFileAndField) {
    // Each document has a single fault, and the message is the beginning of what is expected, not
    // the whole text.
    struct Case {
        const char* fault;
        std::string document; // a.json
        std::string message;  // after "a.json: "
    };
    // Damage and base health may be 0, while a maximum HP starts at 1. The accepted documents
    // after the loop sit on the lower ends of the damage and HP ranges, so a bound moved up by one
    // would show.
    const Case cases[] = {
        {"an item without a template", R"({"kind": "ItemBlueprint", "_itemBlueprintId": "fin"})",
         "_itemTemplate: missing: an item type needs the body-part template it places"},
        {"an item without an id", R"({"kind": "ItemBlueprint", "_itemTemplate": "parts/fin.json"})",
         "_itemBlueprintId: missing: an item type needs the id that saves name it by"},
        {"an item with an empty id",
         R"({"kind": "ItemBlueprint", "_itemBlueprintId": "", "_itemTemplate": "parts/fin.json"})",
         "_itemBlueprintId: missing"},
        {"a negative base health",
         R"({"kind": "ItemBlueprint", "_itemBlueprintId": "fin", "_itemTemplate": "parts/fin.json",
             "_baseStats": {"_baseHealth": -40}})",
         "_baseStats._baseHealth: -40 is out of range (0 to 99999)"},
        {"an item's picture that is not there",
         R"({"kind": "ItemBlueprint", "_itemBlueprintId": "fin", "_itemTemplate": "parts/fin.json",
             "_itemImage": "icons/items/fin"})",
         "_itemImage: picture 'icons/items/fin': there is no "},
        {"a negative damage", R"({"kind": "AttackSkill", "baseDamage": -5})",
         "baseDamage: -5 is out of range (0 to 99999)"},
        {"a skill's icon that is not there",
         R"({"kind": "ClawSkill", "baseDamage": 5, "skillIcon": "icons/skills/none"})",
         "skillIcon: picture 'icons/skills/none': there is no "},
        {"an initial maximum HP of 0", R"({"kind": "InitialSaveData", "maxHp": 0})",
         "maxHp: 0 is out of range (1 to 99999)"},
        {"a negative initial maximum HP", R"({"kind": "InitialSaveData", "maxHp": -100})",
         "maxHp: -100 is out of range (1 to 99999)"},
        {"an item written with two ids",
         R"({"kind": "ItemBlueprint", "_itemBlueprintId": "fin", "_itemTemplate": "parts/fin.json",
             "_itemBlueprintId": "fin2"})",
         "_itemBlueprintId: the key \"_itemBlueprintId\" is written twice in one object; keep "
         "one"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        ContentFolder c({{"a.json", k.document}});
        GameRegistry registry;
        Content content(registry, c.folder.path);
        // CheckAll gathers the errors of the whole folder and returns them, where loading a single
        // asset throws.
        const std::vector<std::string> errors = content.CheckAll();
        // Exactly one error means that the template beside it is accepted and that one fault does
        // not set off others.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        const std::string head = (c.folder.path / "a.json").string() + ": " + k.message;
        // Only the beginning is compared because some messages go on with text that the table
        // leaves out, such as what follows "there is no ".
        EXPECT_EQ(errors[0].substr(0, head.size()), head) << errors[0];
    }
    // The same documents whole are taken.
    ContentFolder good({{"a.json", Blueprint("fin")},
                        {"b.json", R"({"kind": "AttackSkill", "baseDamage": 0})"},
                        {"c.json", R"({"kind": "InitialSaveData", "maxHp": 1})"}});
    GameRegistry registry;
    EXPECT_EQ(Content(registry, good.folder.path).CheckAll(), std::vector<std::string>{});
}

TEST(ItemContent, ADatabaseRepeatingAnIdIsRefusedNamingBothFiles) {
    // The repeated id is at positions 0 and 2 with another item between them, so a check of
    // neighbours alone would miss it, and both positions must appear in the message.
    ContentFolder c({{"items/fin.json", Blueprint("fin")},
                     {"items/claw.json", Blueprint("claw")},
                     {"items/fin_copy.json", Blueprint("fin")},
                     {"items/database.json", R"({"kind": "ItemDatabase", "_items": [
                         "items/fin.json", "items/claw.json", "items/fin_copy.json"]})"}});
    GameRegistry registry;
    Content content(registry, c.folder.path);
    const std::vector<std::string> errors = content.CheckAll();
    // The blueprints are valid one by one; the fault belongs to the database that brings them
    // together, so its file is the one named.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (c.folder.path / "items/database.json").string() +
                             ": _items[2]: item id 'fin' of items/fin_copy.json is already that "
                             "of items/fin.json (_items[0])");
    // The same fault stops an ordinary load, so the game cannot get hold of a database that the
    // check refuses.
    EXPECT_THROW(content.LoadAsset<ItemDatabase>("items/database.json"), ContentError);
}

TEST(ItemContent, ADatabaseWithAnEmptyEntryIsRefused) {
    // The null comes second, so the index in the message has to be the entry's own position, 1.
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
    // One document sets a field its type does not have, one sets the text that Build writes, and
    // one names a type that cannot be created.
    ContentFolder c(
        {{"bite.json", R"({"kind": "BiteSkill", "_repeatXTimes": 2})"},
         {"built.json", R"({"kind": "AttackSkill", "skillDescription": "Deal 9 damage"})"},
         {"base.json", R"({"kind": "BaseSkill"})"}});
    GameRegistry registry;
    Content content(registry, c.folder.path);
    const std::vector<std::string> errors = content.CheckAll();
    ASSERT_EQ(errors.size(), 3u);
    // The errors come in the order of the file names: base, bite, built.
    EXPECT_NE(errors[0].find("base.json: kind: 'BaseSkill' is abstract"), std::string::npos);
    EXPECT_NE(errors[1].find("bite.json: _repeatXTimes: unknown field of BiteSkill"),
              std::string::npos);
    EXPECT_NE(errors[2].find("built.json: skillDescription: unknown field"), std::string::npos);
}

// The game's own boot scene: the catalogue and the inventory service on the root.
TEST(ItemContent, TheBootSceneServesTheShippedCatalogue) {
    TempFolder saves;
    // Instance is static, so it is cleared first; the scene loaded below must supply the manager
    // that the test then reads.
    GameManager::Instance = nullptr;
    GameRegistry registry;
    Content content(registry, CHIMERA_CONTENT_DIR);
    // Locals are destroyed in reverse order, so the harness and its scene go before the content
    // and registry they were made from.
    Harness h;
    // Scenes have to be registered with the engine before one can be loaded by its index.
    content.RegisterScenes(h.engine());
    h.engine().LoadSceneNow(0);
    GameManager& root = *GameManager::Instance;
    ASSERT_TRUE(root.ItemQueryEngine && root.InventorySerializer);
    auto claw = root.ItemQueryEngine->GetItemById("claw_basic");
    ASSERT_NE(claw, nullptr);
    ASSERT_FALSE(claw->Skills().empty());
    // Build writes the description into the skill it is called on, and a blueprint's skills are
    // shared by all its items. The clone keeps that text out of the shared record.
    auto card = claw->Skills().front()->Clone();
    // A new item starts at level 1, so the text expected below is the card's wording at that
    // level.
    card->Build(Item(claw).UpgradeCount());
    EXPECT_EQ(card->skillDescription, "Deal 3 damage 3 times");
    EXPECT_NE(root.InventorySerializer->GetInventorySnapshot(), nullptr);
    // The inventory panel stacks equal items by template name: each type needs its own.
    std::map<std::string, std::string> typeOfTemplate;
    for (const auto& [id, blueprint] : root.ItemQueryEngine->ItemDatabase()) {
        ASSERT_NE(blueprint->ItemTemplate(), nullptr) << id;
        // emplace inserts only when the name is new; otherwise it returns the entry already there,
        // which lets the message name both item types.
        auto [at, fresh] = typeOfTemplate.emplace(blueprint->ItemTemplate()->name(), id);
        EXPECT_TRUE(fresh) << id << " and " << at->second << " share a template name";
    }
    // The harness is destroyed when the test ends, so a pointer left here would dangle for
    // whatever test runs next.
    GameManager::Instance = nullptr;
}

} // namespace
