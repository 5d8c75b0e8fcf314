// The content judged as a whole, on a small content that passes: each way of breaking it that
// loading lets through is named in one line, at the document and field to change.
#include "app/ContentLinter.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Files = std::map<std::string, std::string>;

// A campaign of one boss room, whose boss yields the one item; the player's creature with a
// default deck of four cards; a stats panel that fits the item at its highest level, 2.
const Files kBase = {
    {"skills/strike.json",
     R"({"kind": "AttackSkill", "skillType": "Attack", "skillName": "Strike", "baseDamage": 6,
         "_upgradeScaling": 3})"},
    {"skills/guard.json",
     R"({"kind": "BlockSkill", "skillType": "Block", "skillName": "Guard", "baseDamage": 5,
         "_upgradeScaling": 3})"},
    {"templates/part.json",
     R"({"kind": "Template", "root": {"name": "Part", "components": [
         {"type": "BodyPart", "bodyPartType": "Limb"}]}})"},
    {"pic.png", "\x89PNG\r\n\x1a\n"},
    {"items/claw.json",
     R"({"kind": "ItemBlueprint", "_itemBlueprintId": "claw", "_itemName": "Claw",
         "_itemTemplate": "templates/part.json", "_itemImage": "pic",
         "_baseStats": {"_baseHealth": 40}, "_skills": ["skills/strike.json"]})"},
    {"items/database.json", R"({"kind": "ItemDatabase", "_items": ["items/claw.json"]})"},
    {"decks/player.json",
     R"({"kind": "DefaultDeck", "cards": ["skills/strike.json", "skills/strike.json",
         "skills/guard.json", "skills/guard.json"]})"},
    {"templates/creature.json",
     R"({"kind": "Template", "root": {"name": "Creature", "components": [
         {"type": "DeckManager", "deckOwnerType": "Player", "defaultDeck": "decks/player.json"}]}})"},
    {"templates/panel.json",
     R"({"kind": "Template", "root": {"name": "Panel", "components": [
         {"type": "UIItemStats", "divider": 100, "scoreMultiplier": 0.25}]}})"},
    {"loot/boss.json",
     R"({"kind": "BossLoottable", "itemRarity": 2, "items": ["items/claw.json"]})"},
    {"bosses/boss.json",
     R"({"kind": "Boss", "_bossId": "thorn", "_bossTemplate": "templates/creature.json",
         "_bossLoottable": "loot/boss.json"})"},
    {"rooms/boss.json", R"({"kind": "BossRoom", "roomType": "Boss", "_boss": "bosses/boss.json"})"},
    {"rooms/battle.json", R"({"kind": "Room", "roomType": "Battle"})"},
    {"paths/entry.json",
     R"({"kind": "Pathway", "roomsInPath": ["rooms/battle.json", "rooms/boss.json"]})"},
    {"campaign.json", R"({"kind": "Campaign", "entryPath": "paths/entry.json"})"},
};

struct Outcome {
    std::vector<std::string> loading, errors, warnings;
};

Outcome Lint(const TempDir& dir, const Files& changes) {
    Files files = kBase;
    for (const auto& [name, text] : changes)
        files[name] = text;
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((dir / name).parent_path());
        WriteText(dir / name, text);
    }
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::Content content(registry, dir.path());
    Outcome o;
    o.loading = content.CheckAll();
    const ContentLinter linter(content, dir.path());
    o.errors = linter.errors();
    o.warnings = linter.warnings();
    return o;
}

TEST(ContentLinter, ASmallContentPassesAndARandomRoomIsAWarning) {
    TempDir dir;
    const Outcome clean = Lint(dir, {});
    EXPECT_TRUE(clean.loading.empty()) << ::testing::PrintToString(clean.loading);
    EXPECT_TRUE(clean.errors.empty()) << ::testing::PrintToString(clean.errors);
    EXPECT_TRUE(clean.warnings.empty()) << ::testing::PrintToString(clean.warnings);
    TempDir again;
    const Outcome random =
        Lint(again, {{"rooms/random.json", R"({"kind": "Room", "roomType": "Random"})"},
                     {"paths/entry.json", R"({"kind": "Pathway", "roomsInPath":
                         ["rooms/random.json", "rooms/battle.json", "rooms/boss.json"]})"}});
    EXPECT_TRUE(random.errors.empty()) << ::testing::PrintToString(random.errors);
    ASSERT_EQ(random.warnings.size(), 1u);
    EXPECT_EQ(random.warnings[0], (again / "rooms/random.json").string() +
                                      ": roomType: a Random room only writes \"Random Room\" to "
                                      "the log; it has no battle and no room object, so a run "
                                      "that enters it cannot go on");
}

TEST(ContentLinter, EachBreakIsOneLineAtItsDocumentAndField) {
    const struct {
        const char* what;
        Files changes;
        std::string file, says; // the line: DIR/file: says...
    } cases[] = {
        {"an id no item has",
         {{"templates/enemy.json",
           R"({"kind": "Template", "root": {"name": "E", "components": [
               {"type": "BodyPart", "_item": {"_itemBlueprintId": "fang"}}]}})"}},
         "templates/enemy.json",
         "root.components[0]._item._itemBlueprintId: 'fang' is the id of no item in "
         "items/database.json"},
        {"an id twice",
         {{"items/claw2.json",
           R"({"kind": "ItemBlueprint", "_itemBlueprintId": "claw", "_itemTemplate":
               "templates/part.json", "_itemImage": "pic", "_skills": ["skills/strike.json"]})"}},
         "items/claw2.json",
         "_itemBlueprintId: 'claw' is also the id of items/claw.json"},
        {"a boss id twice",
         {{"bosses/boss2.json",
           R"({"kind": "Boss", "_bossId": "thorn", "_bossTemplate": "templates/creature.json"})"}},
         "bosses/boss2.json",
         "_bossId: 'thorn' is also the id of bosses/boss.json"},
        {"loot the save cannot keep",
         {{"items/extra.json",
           R"({"kind": "ItemBlueprint", "_itemBlueprintId": "extra", "_itemTemplate":
               "templates/part.json", "_itemImage": "pic", "_skills": ["skills/strike.json"]})"},
          {"loot/boss.json",
           R"({"kind": "BossLoottable", "itemRarity": 2, "items": ["items/extra.json"]})"}},
         "loot/boss.json",
         "items[0]: items/extra.json is not in items/database.json, so the save cannot keep it"},
        {"an item without skills",
         {{"items/claw.json",
           R"({"kind": "ItemBlueprint", "_itemBlueprintId": "claw", "_itemTemplate":
               "templates/part.json", "_itemImage": "pic", "_skills": []})"}},
         "items/claw.json",
         "_skills: lists no skill"},
        {"an item without a picture",
         {{"items/claw.json",
           R"({"kind": "ItemBlueprint", "_itemBlueprintId": "claw", "_itemTemplate":
               "templates/part.json", "_skills": ["skills/strike.json"]})"}},
         "items/claw.json",
         "_itemImage: names no picture"},
        {"a deck short of a hand",
         {{"decks/player.json",
           R"({"kind": "DefaultDeck", "cards": ["skills/strike.json", "skills/guard.json",
               "skills/guard.json"]})"}},
         "templates/creature.json",
         "root.components[0]: its creature has 3 cards (3 of its default deck, 0 of its parts), "
         "fewer than the 4 of a hand"},
        {"a reward text the deck does not keep",
         {{"skills/guard.json",
           R"({"kind": "BlockSkill", "skillType": "Block", "skillName": "Guard",
               "_upgradeScaling": 8})"}},
         "decks/player.json",
         "cards[2]: skills/guard.json adds 8 an upgrade, but a boss's reward says \"Your default "
         "Block Cards are upgraded by 3 point\""},
        {"a health bar that overfills",
         {{"loot/boss.json",
           R"({"kind": "BossLoottable", "itemRarity": 3, "items": ["items/claw.json"]})"}},
         "templates/panel.json",
         "root.components[0].divider: the Health bar is full at 100 health, but items/claw.json "
         "has 120 at level 3"},
        {"a skill bar that overfills",
         {{"templates/panel.json",
           R"({"kind": "Template", "root": {"name": "Panel", "components": [
               {"type": "UIItemStats", "divider": 100, "scoreMultiplier": 0.6}]}})"}},
         "templates/panel.json",
         "root.components[0].scoreMultiplier: 0.6 a skill overfills a bar: items/claw.json has 1 "
         "skills of one kind at level 2"},
        {"a pathway no run enters",
         {{"paths/stray.json", R"({"kind": "Pathway", "roomsInPath": ["rooms/boss.json"]})"}},
         "paths/stray.json",
         "no campaign's run enters this pathway"},
        {"a room in no pathway",
         {{"rooms/lost.json", R"({"kind": "Room", "roomType": "Bonfire"})"}},
         "rooms/lost.json",
         "no pathway holds this room"},
        {"a room after the boss",
         {{"paths/entry.json",
           R"({"kind": "Pathway", "roomsInPath": ["rooms/boss.json", "rooms/battle.json"]})"}},
         "paths/entry.json",
         "roomsInPath[1]: no run reaches this room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const Outcome o = Lint(dir, c.changes);
        EXPECT_TRUE(o.loading.empty()) << ::testing::PrintToString(o.loading);
        ASSERT_EQ(o.errors.size(), 1u) << ::testing::PrintToString(o.errors);
        const std::string line = (dir / c.file).string() + ": " + c.says;
        EXPECT_EQ(o.errors[0].rfind(line, 0), 0u) << o.errors[0] << "\nnot\n" << line;
    }
}

} // namespace
