// The ready-made creature of a first start: its saved form holds both ends of every link, a
// first start's record takes it without touching the starting inventory, and a document
// whose links cannot hold is refused at load naming the file and the field.
#include "core/StartingCreature.h"
#include "core/InitialSaveData.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "game/support/BootScene.h"
#include "save/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace engine;

namespace {

// The argument on is the index of the part this one hangs on, or -1 for the heart; point is the
// index of the point there, and points is how many the part itself offers.
StartingPart Part(const std::string& id, int on, int point, int points) {
    StartingPart p;
    p.item.itemBlueprintId = id;
    p.attachedToPart = on;
    p.attachedToPoint = point;
    p.attachmentPointCount = points;
    return p;
}

TEST(StartingCreature, ItsSavedFormHoldsBothEndsOfEveryLink) {
    StartingCreature c;
    // The torso hangs on the heart and has six points; the leg takes its point 2 and the head its
    // point 4. Indexes follow this order: torso 0, leg 1, head 2.
    c.parts = {Part("torso_basic", -1, 0, 6), Part("leg_basic", 0, 2, 1),
               Part("head_basic", 0, 4, 1)};
    c.parts[1].item.upgradeCount = 3;
    c.parts[1].position = Vec3(0.9f, 1.3f, 0);
    c.parts[1].rotation = Euler(0, 90, 0);
    const auto r = c.Serialize();

    EXPECT_TRUE(r->heartAttachmentPoint->isOccupied);
    EXPECT_EQ(r->heartAttachmentPoint->occupierIndex, 0);
    ASSERT_EQ(r->bodyParts->size(), 3u);
    ASSERT_EQ(r->transforms->size(), 3u);
    ASSERT_EQ(r->attachmentControllers->size(), 3u);
    EXPECT_EQ(*(*r->bodyParts)[1]->item->_itemBlueprintId, "leg_basic");
    EXPECT_EQ((*r->bodyParts)[1]->item->_upgradeCount, 3);

    const auto& leg = *(*r->transforms)[1];
    EXPECT_FLOAT_EQ(leg.position->x, 0.9f);
    // A turn of 90 degrees about y is the quaternion (0, sin 45, 0, cos 45), and both values are
    // the square root of 0.5.
    EXPECT_FLOAT_EQ(leg.rotation->y, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(leg.rotation->w, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(leg.localScale->x, 1) << "an unscaled part unless authored";
    EXPECT_FLOAT_EQ((*r->transforms)[0]->rotation->w, 1) << "the identity, not all zero";

    const auto& torso = *(*r->attachmentControllers)[0];
    // x is the index of the parent part and y the point on it; the heart is no part, so it is
    // written as -1.
    EXPECT_EQ(torso.attachedToIndex->x, -1);
    EXPECT_EQ(torso.attachedToIndex->y, 0);
    ASSERT_EQ(torso.attachmentPoints->size(), 6u);
    std::string points;
    for (const auto& p : *torso.attachmentPoints)
        points += p->isOccupied ? std::to_string(p->occupierIndex) : "-";
    // One character per torso point: free points are dashes, point 2 holds part 1 (the leg) and
    // point 4 holds part 2 (the head). The x and y pairs on those parts must name the same points.
    EXPECT_EQ(points, "--1-2-");
    EXPECT_EQ((*r->attachmentControllers)[2]->attachedToIndex->x, 0);
    EXPECT_EQ((*r->attachmentControllers)[2]->attachedToIndex->y, 4);
    EXPECT_FALSE((*(*r->attachmentControllers)[2]->attachmentPoints)[0]->isOccupied);
}

TEST(StartingCreature, ALinkMadeInCodeToNoPointLeavesThePartFree) {
    StartingCreature c;
    // The torso's single point has index 0, so the leg's point 3 does not exist, and there is no
    // part 7 for the head. Serialize() leaves out both ends of such a link: no attachedToIndex on
    // the part and no occupant on the torso.
    c.parts = {Part("torso_basic", -1, 0, 1), Part("leg_basic", 0, 3, 1),
               Part("head_basic", 7, 0, 1)};
    const auto r = c.Serialize();
    EXPECT_EQ((*r->attachmentControllers)[1]->attachedToIndex, nullptr);
    EXPECT_EQ((*r->attachmentControllers)[2]->attachedToIndex, nullptr);
    EXPECT_FALSE((*(*r->attachmentControllers)[0]->attachmentPoints)[0]->isOccupied);
}

TEST(StartingCreature, AFirstStartTakesItBesideTheStartingInventory) {
    InitialSaveData initial;
    initial.inventory = {{"torso_basic", 1}, {"leg_basic", 2}};
    EXPECT_TRUE(initial.Make().serializedCreature->bodyParts->empty()) << "none: a bare heart";

    auto creature = std::make_shared<StartingCreature>();
    // The claw is not in the inventory and the torso is in both, so the checks below would show a
    // part taken from the inventory or added to it.
    creature->parts = {Part("torso_basic", -1, 0, 6), Part("claw_basic", 0, 1, 1)};
    initial.creature = creature;
    const GameData d = initial.Make();
    ASSERT_EQ(d.serializedCreature->bodyParts->size(), 2u);
    EXPECT_EQ(*(*d.serializedCreature->bodyParts)[1]->item->_itemBlueprintId, "claw_basic");
    ASSERT_EQ(d.serializedInventory->_serializedItems->size(), 2u);
    EXPECT_EQ(*(*d.serializedInventory->_serializedItems)[1]->_itemBlueprintId, "leg_basic");
    EXPECT_NE(initial.Make().serializedCreature, d.serializedCreature)
        << "each record its own, so a change to one save leaves the next first start alone";
}

struct Documents {
    TempFolder folder;
    // Declared before content, so the folder and the registry both outlive it; members are
    // destroyed in reverse order.
    Registry registry;
    std::unique_ptr<Content> content;
    explicit Documents(const std::map<std::string, std::string>& files) {
        RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((folder.path / path).parent_path());
            // The temporary stream closes at the end of the statement, so the text is written out
            // before Content is made.
            std::ofstream(folder.path / path) << text;
        }
        content = std::make_unique<Content>(registry, folder.path);
    }
};

std::string CreatureOf(const std::string& parts) {
    return R"({"kind": "StartingCreature", "parts": [)" + parts + "]}";
}

TEST(StartingCreature, LinksThatCannotHoldAreRefusedNamingTheFileAndField) {
    const std::string torso =
        R"({"item": {"itemBlueprintId": "torso_basic"}, "attachmentPointCount": 6})";
    // Links left out default to point 0 of the heart. So the third row asks for point 1 where the
    // heart has only point 0, and in the fourth both torsos want point 0. The second row asks for
    // point 6 of a torso whose points run from 0 to 5.
    const std::pair<std::string, std::string> refused[] = {
        {R"({"item": {"itemBlueprintId": "torso_basic"}, "attachedToPart": 0})",
         "parts[0].attachedToPart: 0 is not an earlier part (an index from 0 to 0 - 1, or -1 "
         "for the heart)"},
        {torso + R"(, {"item": {"itemBlueprintId": "leg_basic"}, "attachedToPart": 0,
                       "attachedToPoint": 6})",
         "parts[1].attachedToPoint: 6 is not a point of the part it hangs on (it has 6)"},
        {R"({"item": {"itemBlueprintId": "torso_basic"}, "attachedToPoint": 1})",
         "parts[0].attachedToPoint: 1 is not a point of the part it hangs on (it has 1)"},
        {torso + "," + torso, "parts[1].attachedToPoint: point 0 already holds an earlier part"},
        {R"({"item": {"upgradeCount": 1}})",
         "parts[0].item.itemBlueprintId: no item type is named"},
    };
    for (const auto& [parts, problem] : refused) {
        SCOPED_TRACE(parts);
        Documents d({{"save/creature.json", CreatureOf(parts)}});
        // CheckAll() returns its findings, one for this document, while LoadAsset() throws on the
        // same file.
        const auto errors = d.content->CheckAll();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], (d.folder.path / "save/creature.json").string() + ": " + problem);
        EXPECT_THROW(d.content->LoadAsset<StartingCreature>("save/creature.json"), ContentError);
    }

    // A first start's record that names no such creature, or a document of another kind.
    Documents named(
        {{"save/initial.json", R"({"kind": "InitialSaveData", "creature": "save/gone.json"})"},
         {"save/other.json", R"({"kind": "InitialSaveData", "creature": "save/other.json"})"}});
    const auto errors = named.content->CheckAll();
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors)
        EXPECT_NE(e.find(": creature: "), std::string::npos) << e;

    // Point 5 is the last of the torso's six, one below the refused 6.
    Documents fine({{"c.json", CreatureOf(torso + R"(, {"item": {"itemBlueprintId": "leg_basic"},
                                                      "attachedToPart": 0, "attachedToPoint": 5})")},
                    {"empty.json", CreatureOf("")}});
    EXPECT_EQ(fine.content->CheckAll(), std::vector<std::string>{});
    EXPECT_EQ(fine.content->LoadAsset<StartingCreature>("c.json")->parts.size(), 2u);
}

} // namespace
