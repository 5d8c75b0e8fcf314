// Campaign documents: a room whose kind needs another class is refused naming the file, and
// the shipped campaign keeps every pathway's end a room that does not walk past it and plays
// every enemy template it ships.
#include "campaign/BossRoom.h"
#include "campaign/ChestRoom.h"
#include "campaign/Crossroads.h"
#include "campaign/PrologueRoom.h"
#include "game/campaign/CampaignWorld.h"

#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks campaign documents in two ways. Small documents written into a temporary folder show
// which faults the content check reports and with what exact words. The shipped content is then
// loaded through GameContent and walked, to prove that its pathways, rooms and enemy templates fit
// together. Documents writes its files before it creates the Content over them, and each instance
// has its own folder, so a case sees only the documents it listed.
struct Documents {
    // Declared first and so destroyed last, after the content that was built on it.
    TempFolder folder;
    GameContent game;
    std::unique_ptr<Content> content;
    explicit Documents(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) {
            // An output stream creates no folders, so a path such as rooms/room.json needs its
            // parent made first.
            fs::create_directories((folder.path / path).parent_path());
            // The unnamed stream closes at the end of the statement, so the text is on disk before
            // the content is built.
            std::ofstream(folder.path / path) << text;
        }
        content = std::make_unique<Content>(game.registry, folder.path);
    }
};

TEST(CampaignContent, ARoomWhoseKindNeedsAnotherClassIsRefusedNamingTheFile) {
    // Each row pairs a document with the middle of its expected message. The last row shows that
    // being some special room class is not enough: it must be the one for that kind.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"kind": "Room", "roomType": "Chest"})", "a room of kind Chest must be a ChestRoom"},
        {R"({"kind": "Room", "roomType": "Boss"})", "a room of kind Boss must be a BossRoom"},
        {R"({"kind": "Room", "roomType": "Crossroads"})",
         "a room of kind Crossroads must be a Crossroads"},
        {R"({"kind": "Room", "roomType": "Prologue"})",
         "a room of kind Prologue must be a PrologueRoom"},
        {R"({"kind": "ChestRoom", "roomType": "Boss"})", "a room of kind Boss must be a BossRoom"},
    };
    for (const auto& [text, problem] : refused) {
        SCOPED_TRACE(text);
        Documents d(std::map<std::string, std::string>{{"rooms/room.json", text}});
        const auto errors = d.content->CheckAll();
        ASSERT_EQ(errors.size(), 1u);
        // For the first row the message is the file's path followed by ": roomType: a room of kind
        // Chest must be a ChestRoom document".
        EXPECT_EQ(errors[0], (d.folder.path / "rooms/room.json").string() +
                                 ": roomType: " + problem + " document");
        // The fault must also stop a direct load, not only appear in the list from CheckAll.
        EXPECT_THROW(d.content->LoadAsset<Room>("rooms/room.json"), ContentError);
    }
    // A Deadend needs no class of its own, and the other three leave roomType out because their
    // class sets it.
    Documents fine({{"a.json", R"({"kind": "Room", "roomType": "Deadend"})"},
                    {"b.json", R"({"kind": "ChestRoom", "roomLootRarity": 3})"},
                    {"c.json", R"({"kind": "BossRoom"})"},
                    {"d.json", R"({"kind": "Crossroads"})"}});
    EXPECT_EQ(fine.content->CheckAll(), std::vector<std::string>{});
    auto chest = fine.content->LoadAsset<ChestRoom>("b.json");
    EXPECT_EQ(chest->roomType, RoomType::Chest) << "a new chest room is of kind Chest";
    EXPECT_EQ(chest->roomLootRarity, 3);
    EXPECT_EQ(fine.content->LoadAsset<Room>("c.json")->roomType, RoomType::Boss);
}

TEST(CampaignContent, ListsTheGameDrawsFromMustHoldSomething) {
    Documents d({{"loot.json", R"({"kind": "BossLoottable", "items": []})"},
                 {"chest.json", R"({"kind": "RegionChestLoottable"})"},
                 {"messages.json", R"({"kind": "LootboxPlayerMessages", "messageList": []})"},
                 {"habitat.json", R"({"kind": "RegionHabitat", "contaminationLevel": 120})"},
                 {"path.json", R"({"kind": "Pathway", "roomsInPath": []})"}});
    const auto errors = d.content->CheckAll();
    ASSERT_EQ(errors.size(), 5u);
    // A set, so the case does not depend on the order in which the files are checked.
    std::set<std::string> tails;
    // Cuts off the folder and the separator after it, leaving for example "loot.json: items: is
    // empty; ...".
    for (const auto& e : errors)
        tails.insert(e.substr(d.folder.path.string().size() + 1));
    EXPECT_TRUE(tails.count("loot.json: items: is empty; list the item blueprints a boss yields"));
    // This document has no items field at all, and is reported just like the empty list in
    // loot.json.
    EXPECT_TRUE(
        tails.count("chest.json: items: is empty; list the item blueprints a chest yields"));
    EXPECT_TRUE(
        tails.count("messages.json: messageList: is empty; a chest shows one of its messages"));
    EXPECT_TRUE(
        tails.count("habitat.json: contaminationLevel: is a percentage from 0 to 100, not 120"));
}

// Every pathway of the shipped campaign ends in a room whose way on does not call NextRoom
// on that pathway, and every dead end lies on a pathway entered from a crossroads.
TEST(CampaignContent, TheShippedCampaignHasEveryWayOnAndNoWayPastAnEnd) {
    GameContent g;
    auto plains = g.content->LoadAsset<Campaign>("campaigns/plains/campaign.json");
    std::set<const Pathway*> seen, fromCrossroads;
    std::set<RoomType> kinds;
    std::set<const Room*> crossroads;
    // Pathways still to visit, taken from the back. The walk starts at the entry path and grows by
    // the ways out of each crossroads found.
    std::vector<const Pathway*> todo{plains->entryPath.get()};
    while (!todo.empty()) {
        const Pathway* p = todo.back();
        todo.pop_back();
        // insert reports false for a pathway seen before, so ways that meet again or form a loop
        // are walked once and the loop ends.
        if (!p || !seen.insert(p).second)
            continue;
        ASSERT_FALSE(p->roomsInPath.empty()) << p->path;
        for (const auto& room : p->roomsInPath) {
            kinds.insert(room->roomType);
            if (room->roomType == RoomType::Deadend) {
                // A way is noted in fromCrossroads before it is queued, so what this can catch is
                // a dead end on the entry path.
                EXPECT_TRUE(fromCrossroads.count(p)) << p->path;
            }
            if (auto c = std::dynamic_pointer_cast<const Crossroads>(room)) {
                crossroads.insert(c.get());
                for (const auto& way : {c->leftPath, c->rightPath, c->forwardPath}) {
                    // In the shipped campaign each crossroads must fill all three ways; an unset
                    // one fails here, before it is queued.
                    ASSERT_TRUE(way) << room->path;
                    fromCrossroads.insert(way.get());
                    todo.push_back(way.get());
                }
            }
        }
        // back() needs a room to exist, which the assertion at the top of the loop ensures.
        const RoomType last = p->roomsInPath.back()->roomType;
        EXPECT_TRUE(last == RoomType::Boss || last == RoomType::Deadend ||
                    last == RoomType::Crossroads)
            << p->path;
    }
    // Counted by object, so a crossroads reached by several ways counts once.
    EXPECT_EQ(crossroads.size(), 2u);
    for (RoomType kind : {RoomType::Battle, RoomType::Bonfire, RoomType::Chest, RoomType::Boss,
                          RoomType::Crossroads, RoomType::Deadend})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
    auto boss = std::dynamic_pointer_cast<const BossRoom>(
        g.content->LoadAsset<Room>("campaigns/plains/rooms/boss.json"));
    // Tests each link in turn, so the line below cannot go through a null one.
    ASSERT_TRUE(boss && boss->Boss() && boss->Boss()->BossTemplate());
    EXPECT_EQ(boss->Boss()->BossId(), "plains_thornback");
}

TEST(CampaignContent, ThePrologueIsAFixedBattleThenItsBonfire) {
    GameContent g;
    auto prologue = g.content->LoadAsset<Campaign>("campaigns/prologue.json");
    const auto& rooms = prologue->entryPath->roomsInPath;
    // Stops the case before rooms[0] and rooms[1] are read from a shorter list.
    ASSERT_EQ(rooms.size(), 2u);
    auto battle = std::dynamic_pointer_cast<const PrologueRoom>(rooms[0]);
    ASSERT_TRUE(battle && battle->enemy && battle->reward);
    EXPECT_EQ(rooms[1]->roomType, RoomType::Bonfire);
}

TEST(CampaignContent, EveryEnemyTemplateIsPlayedSomewhere) {
    const fs::path root = CHIMERA_CONTENT_DIR;
    // The text of all JSON documents joined together, so that each template needs only one search.
    std::string documents;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json") {
            std::ifstream f(entry.path());
            documents.append(std::istreambuf_iterator<char>(f), {});
        }
    for (const auto& entry : fs::directory_iterator(root / "templates/enemies")) {
        // Relative to the content root and with forward slashes on every platform, as documents
        // write their paths.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        // The quotes make the whole path match, so a longer path that merely contains it does not
        // count.
        EXPECT_NE(documents.find('"' + path + '"'), std::string::npos)
            << path << " is named by no habitat, boss or room";
    }
}

} // namespace
