// The creature's saved form: the records written, the rebuild, damaged records, the save
// file, and agreement with the runtime's own serializer through the peer.
#include "CreatureScene.h"
#include "game/save/SaveFiles.h"

#include "core/Mavret/TransformHelper.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Quat;
using engine::Vec3;

namespace {

// The saved creature alone, as canonical JSON.
std::string Dump(const std::shared_ptr<SerializedCreature>& record) {
    // Every other field of GameData stays at its default, so two dumps differ only where the
    // creatures do. Comparing the text compares whole records by value, where comparing the shared
    // pointers would only compare identity.
    GameData d;
    d.serializedCreature = record;
    return SaveJson::Dump(d);
}

// A whole save record in canonical JSON around one creature record.
std::string SaveDocument(const std::string& creature) {
    // The creature text is pasted in without quotes or escaping, so it must itself be valid JSON.
    // The helpers further down build such text, and a bare null is valid inside it.
    return R"({"TotalTimePlayed":0,"finishedPrologue":true,"battleTutorialCompleted":false,
        "mapTutorialCompleted":false,"builderTutorialCompleted":false,"serializedCreature":)" +
           creature + R"(,"serializedInventory":{"_serializedItems":[]},
        "playerAttributes":{"_bossesSlain":[],"_attackUpgrades":0,"_blockUpgrades":0,"_maxHp":1}})";
}

// Position and rotation are world values and are compared within a small tolerance that absorbs
// float rounding, while the local scale must match exactly. The object's name is added so that a
// failure inside a loop tells which part was wrong.
void ExpectPose(const engine::Transform& t, Vec3 position, Quat rotation, Vec3 scale) {
    EXPECT_LT(glm::distance(t.position(), position), 1e-5f) << t.gameObject().name;
    EXPECT_LT(engine::Angle(t.rotation(), rotation), 0.01f) << t.gameObject().name;
    EXPECT_EQ(t.localScale, scale) << t.gameObject().name;
}

// B on the heart, L on point 2 of B, H on point 0 of B.
struct ThreeParts {
    // C++ initialises members in the order they are declared here, whatever the order of the
    // initialiser list. The creature must stay first and b must stay ahead of l and h, because
    // placing those two reads a point of b.
    Creature& creature;
    BodyPart &b, &l, &h;

    // The parts are placed in the order torso, leg, head, which gives them the list indices 0, 1
    // and 2. The leg goes on point 2 and the head on point 0, so part order and point order differ
    // and a mix-up of the two numbers shows up in the tests.
    explicit ThreeParts(CreatureScene& s)
        : creature(s.NewCreature()),
          b(s.Place(creature, s.torso, 3, CreatureScene::Heart(creature), Vec3(0, 1.5f, 0))),
          l(s.Place(creature, s.leg, 1, CreatureScene::PointOf(b, 2), Vec3(0.2f, 1.5f, 0.9f),
                    engine::Euler(0, 90, 0))),
          h(s.Place(creature, s.head, 2, CreatureScene::PointOf(b, 0), Vec3(0.95f, 1.5f, 0),
                    engine::Euler(0, 90, 0))) {
        // The head gets a scale other than 1, so a save or rebuild that dropped the scale and fell
        // back to 1 would be noticed.
        h.transform().localScale = Vec3(0.8f);
    }
};

// Reading this text: the heart holds part 0; part 0 is a torso at level 3 hanging on the heart,
// with part 2 on its point 0 and part 1 on its point 2; part 1 hangs on "0.2", which is point 2 of
// part 0. A dash is a free point, or a part that hangs on nothing.
constexpr const char* kThreeParts =
    "heart<0 | 0 torso@3 on heart [2 - 1 - - -] | 1 leg@1 on 0.2 [-] | 2 head@2 on 0.0 [-]";

TEST(CreatureSerializer, ThreeLinkedPartsAreSavedByIndex) {
    CreatureScene s;
    ThreeParts c(s);
    ASSERT_EQ(Describe(c.creature), kThreeParts);
    // The results are collected in a list rather than one flag, so a callback that runs twice, or
    // not before SaveCreature returns, fails the comparison as surely as a wrong result.
    std::vector<bool> calls;
    s.serializer().SaveCreature(&c.creature, [&](bool ok) { calls.push_back(ok); });
    EXPECT_EQ(calls, std::vector<bool>{true});

    // This is a reference to the pointer inside the live save data, not a copy of it. The next
    // serialization puts another record behind it, which is why the old record is held in a
    // pointer of its own further down.
    const auto& r = s.data().liveSaveData->serializedCreature;
    ASSERT_EQ(r, s.serializer().LastRecord());
    EXPECT_TRUE(r->heartAttachmentPoint->isOccupied);
    EXPECT_EQ(r->heartAttachmentPoint->occupierIndex, 0);
    ASSERT_EQ(r->attachmentControllers->size(), 3u);
    const auto& links = *r->attachmentControllers;
    // An unattached part is saved with a null here, so the three pointers are checked before the
    // lines below read through them.
    ASSERT_TRUE(links[0]->attachedToIndex && links[1]->attachedToIndex &&
                links[2]->attachedToIndex);
    // In a saved link x is the index of the owning part and y the number of the point on it. The
    // heart is not a part, so it is written as x = -1, with y taken from the heart point's own
    // index.
    EXPECT_EQ(links[0]->attachedToIndex->x, -1);
    EXPECT_EQ(links[0]->attachedToIndex->y, CreatureScene::Heart(c.creature).attachmentPointIndex);
    EXPECT_EQ(links[1]->attachedToIndex->x, 0);
    EXPECT_EQ(links[1]->attachedToIndex->y, 2);
    EXPECT_EQ(links[2]->attachedToIndex->x, 0);
    EXPECT_EQ(links[2]->attachedToIndex->y, 0);
    std::vector<std::pair<bool, int>> bPoints;
    for (const auto& p : *links[0]->attachmentPoints)
        bPoints.emplace_back(p->isOccupied, p->occupierIndex);
    // A free point is written with occupierIndex 0, which is also the index of the first part. A
    // reader must therefore look at isOccupied first: point 1 here says {false, 0} and does not
    // hold the torso.
    EXPECT_EQ(bPoints, (std::vector<std::pair<bool, int>>{
                           {true, 2}, {false, 0}, {true, 1}, {false, 0}, {false, 0}, {false, 0}}));
    ASSERT_EQ(links[1]->attachmentPoints->size(), 1u);
    EXPECT_FALSE((*links[1]->attachmentPoints)[0]->isOccupied);
    EXPECT_EQ((*links[1]->attachmentPoints)[0]->occupierIndex, 0);

    std::vector<std::pair<std::string, int>> items;
    for (const auto& p : *r->bodyParts)
        items.emplace_back(*p->item->_itemBlueprintId, p->item->_upgradeCount);
    EXPECT_EQ(items,
              (std::vector<std::pair<std::string, int>>{{"torso", 3}, {"leg", 1}, {"head", 2}}));
    // Entry 2 is the head, the part with the unusual scale. Position and rotation are saved in
    // world space but the scale is the local one, and all three must come back exactly, without a
    // tolerance.
    const auto& pose = *(*r->transforms)[2];
    EXPECT_EQ(Mavret::TransformHelper::ToRealVector3(*pose.position), c.h.transform().position());
    EXPECT_EQ(Mavret::TransformHelper::ToRealQuaternion(*pose.rotation),
              c.h.transform().rotation());
    EXPECT_EQ(Mavret::TransformHelper::ToRealVector3(*pose.localScale), Vec3(0.8f));

    // The file holds what the live record holds.
    auto fromFile = SaveGraph::Decode(ReadBytes(s.data().SavePath()));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(SaveJson::Dump(*fromFile), SaveJson::Dump(*s.data().liveSaveData));

    // The same creature written again gives an equal, new record.
    const std::shared_ptr<SerializedCreature> first = r;
    // Serializing builds a fresh record and swaps it in instead of editing the old one, so whoever
    // still holds the earlier record keeps it unchanged.
    s.serializer().SerializeCreature(c.creature);
    EXPECT_NE(s.data().liveSaveData->serializedCreature, first);
    EXPECT_EQ(Dump(s.data().liveSaveData->serializedCreature), Dump(first));
}

// The original creature stays alive in the scene beside the rebuilt one, so each part can be
// compared with its source directly instead of with numbers copied into the test.
TEST(CreatureSerializer, ARebuildGivesTheSamePartsPosesAndLinks) {
    CreatureScene s;
    ThreeParts c(s);
    s.serializer().SerializeCreature(c.creature);
    const std::string saved = Dump(s.data().liveSaveData->serializedCreature);

    Creature* rebuilt = s.serializer().GetCreature();
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, &c.creature);
    EXPECT_EQ(s.serializer().CreatureToVisualize(), rebuilt);
    EXPECT_EQ(Describe(*rebuilt), kThreeParts);
    // The root stands where the template puts it. The parts' saved poses are world poses, so they
    // must be applied as such and not as offsets from this root.
    EXPECT_EQ(rebuilt->transform().position(), s.creatureTemplate->position);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Transform& was = c.creature.bodyParts[i]->transform();
        const engine::Transform& now = rebuilt->bodyParts[i]->transform();
        // Each part is a direct child of the creature's own object, even one that hangs on another
        // part. What hangs on what is held by the attachment links, not by the transform tree.
        EXPECT_EQ(now.parent(), &rebuilt->gameObject());
        ExpectPose(now, was.position(), was.rotation(), was.localScale);
    }
    // Items come from the catalogue at the saved level.
    const auto& b = rebuilt->bodyParts[0]->Item();
    EXPECT_EQ(b->Blueprint(), s.torso);
    EXPECT_EQ(b->UpgradeCount(), 3);
    // 120 is the torso's health at level 3. The item is made again from the blueprint and the
    // saved level, since the record holds just the id and the upgrade count.
    EXPECT_EQ(b->WorkingStats().Health(), 120);
    // The working healths are 120 for the torso, 25 for the leg at level 1 and 60 for the head at
    // level 2. Their sum is 205, and integer division by 3 gives 68.
    EXPECT_EQ(rebuilt->CalculateMaxHp(), (120 + 25 + 60) / 3);
    // A free point rebuilds free, and nothing was logged or changed in the record.
    EXPECT_FALSE(CreatureScene::PointOf(*rebuilt->bodyParts[0], 1).isOccupied);
    EXPECT_FALSE(s.h.engine().log().Contains("CreatureSerializer"));
    // Rebuilding reads the live record and must leave it as it was, because the same record serves
    // the next rebuild too.
    EXPECT_EQ(Dump(s.data().liveSaveData->serializedCreature), saved);
    // Each rebuild is a new creature.
    EXPECT_NE(s.serializer().GetCreature(), rebuilt);
}

TEST(CreatureSerializer, AnEmptyCreatureSavesABareHeart) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    bool ok = false;
    s.serializer().SaveCreature(&c, [&](bool result) { ok = result; });
    EXPECT_TRUE(ok);
    // A creature without parts is saved exactly like a default-constructed SerializedCreature.
    // Code that wants a bare heart can therefore put such a record into the live save data, as the
    // boot scene test does.
    EXPECT_EQ(Dump(s.data().liveSaveData->serializedCreature),
              Dump(std::make_shared<SerializedCreature>()));
    Creature* rebuilt = s.serializer().GetCreature();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(Describe(*rebuilt), "heart<-");
    EXPECT_EQ(rebuilt->transform().childCount(), 0);
}

// A Body left behind when the Body it hung on was removed comes back hanging on nothing.
TEST(CreatureSerializer, APartWhosePointIsGoneIsSavedUnattached) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    BodyPart& b2 = s.Place(c, s.torso, 1, CreatureScene::PointOf(b, 1), Vec3(-1, 0, 0));
    s.Place(c, s.leg, 1, CreatureScene::PointOf(b2, 4), Vec3(-1, 1, 0));
    // The order matters: the torso first lets go of the heart, then leaves the list, then is
    // destroyed. The second torso is not touched, so it remains listed while the point it hung on
    // disappears with its owner.
    b.attachmentController->RemoveAttachment();
    c.RemoveBodyPart(&b);
    s.engine().Destroy(&b.gameObject());
    // The step lets the destruction take effect, so the serializer meets a point that is really
    // gone.
    s.h.Step();
    s.serializer().SerializeCreature(c);
    const auto& links = *s.data().liveSaveData->serializedCreature->attachmentControllers;
    // With the first torso off the list the second one is part 0. A null link means "hangs on
    // nothing", which is different from x = -1, the heart. Its own link to the leg survives: the
    // leg is now part 1 and still sits on point 4.
    EXPECT_FALSE(links[0]->attachedToIndex);
    EXPECT_EQ(Describe(*s.serializer().GetCreature()),
              "heart<- | 0 torso@1 on - [- - - - 1 -] | 1 leg@1 on 0.4 [-]");
}

TEST(CreatureSerializer, APartDestroyedWhileListedIsLeftOutOfTheSave) {
    CreatureScene s;
    ThreeParts c(s);
    s.engine().Destroy(&c.l.gameObject()); // still listed, and its point still closed
    s.h.Step();
    std::vector<bool> calls;
    s.serializer().SaveCreature(&c.creature, [&](bool ok) { calls.push_back(ok); });
    // A destroyed part that is still listed does not make the save fail. It is skipped and the
    // save reports success, unlike a living part without an item, which makes the whole save fail.
    EXPECT_EQ(calls, std::vector<bool>{true});
    const auto& r = *s.data().liveSaveData->serializedCreature;
    // Indices are given to the parts actually written, not taken from the creature's list. The
    // list is torso, leg, head, but with the leg skipped the head moves from 2 to 1, and every
    // link that names it has to use the new number.
    ASSERT_EQ(r.bodyParts->size(), 2u);
    EXPECT_EQ(*(*r.bodyParts)[1]->item->_itemBlueprintId, "head");
    const auto& bPoints = *(*r.attachmentControllers)[0]->attachmentPoints;
    EXPECT_TRUE(bPoints[0]->isOccupied);
    EXPECT_EQ(bPoints[0]->occupierIndex, 1); // the head, now the second written part
    EXPECT_FALSE(bPoints[2]->isOccupied);    // the leg's point
    EXPECT_EQ(Describe(*s.serializer().GetCreature()),
              "heart<0 | 0 torso@3 on heart [1 - - - - -] | 1 head@2 on 0.0 [-]");
    EXPECT_FALSE(s.h.engine().log().Contains("CreatureSerializer"));
}

TEST(CreatureSerializer, AFailedSaveIsLoggedAndReportedFalse) {
    CreatureScene s;
    ThreeParts c(s);
    auto save = [&](Creature* creature) {
        std::vector<bool> calls;
        s.serializer().SaveCreature(creature, [&](bool ok) { calls.push_back(ok); });
        return calls;
    };
    s.data().saveFileName = "../outside.sav"; // refused by the save record: nothing written
    // The callback is run on failure too, exactly once and with false, so a caller waiting for the
    // answer is not left hanging.
    EXPECT_EQ(save(&c.creature), std::vector<bool>{false});
    s.h.ExpectLoggedError("\"../outside.sav\" is not a plain file name; nothing was saved");
    s.h.ExpectLoggedError(
        "CreatureSerializer: the creature was not saved: the save file could not be written");
    EXPECT_FALSE(std::filesystem::exists(s.folder.path / "test.sav"));

    // The usable file name is put back first, so the next two failures can come only from the
    // creature that is handed in.
    s.data().saveFileName = "test.sav";
    // Taken after the first failed attempt, so the comparison at the end covers the two later
    // failures: a creature that cannot be serialized must leave the live record as it was.
    const std::string before = Dump(s.data().liveSaveData->serializedCreature);
    // A living part without an item has no blueprint id to write. The save is refused as a whole
    // instead of silently losing the part, and the message names the part by index and object
    // name.
    c.l.SetItem(nullptr);
    EXPECT_EQ(save(&c.creature), std::vector<bool>{false});
    s.h.ExpectLoggedError("body part 1 ('Limb') holds no item");
    // A null creature is reported in the same way as the other failures, with a logged error and
    // one false.
    EXPECT_EQ(save(nullptr), std::vector<bool>{false});
    s.h.ExpectLoggedError("there is no creature to save");
    EXPECT_EQ(Dump(s.data().liveSaveData->serializedCreature), before);
}

// --- damaged records

std::string Free() {
    // Index 0 beside false is what the serializer itself writes for a free point.
    return R"({"isOccupied":false,"occupierIndex":0})";
}
std::string Holds(int i) {
    return R"({"isOccupied":true,"occupierIndex":)" + std::to_string(i) + "}";
}
// x is the owning part's index, or -1 for the heart, and y is the point's number on that owner.
std::string At(int x, int y) {
    return R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
}
// The points are given as comma-separated JSON without brackets, so an empty string makes an empty
// list.
std::string Links(const std::string& at, const std::string& points) {
    return R"({"attachedToIndex":)" + at + R"(,"attachmentPoints":[)" + points + "]}";
}
// The level is fixed at 1, which is why the parts in the expected texts below read "@1".
std::string Part(const std::string& id) {
    return R"({"item":{"_itemBlueprintId":")" + id + R"(","_upgradeCount":1}})";
}
// The arguments are raw JSON, so a case can pass a string or an absurd number where a coordinate
// belongs. The rotation is written x, y, z, w, which makes the default [0,0,0,1] the identity.
std::string Pose(const std::string& position, const std::string& rotation = "[0,0,0,1]",
                 const std::string& scale = "[1,1,1]") {
    return R"({"position":)" + position + R"(,"rotation":)" + rotation + R"(,"localScale":)" +
           scale + "}";
}
// Each argument is raw JSON as well, so "null" can stand for the heart's point or for a whole
// list.
std::string CreatureJson(const std::string& heart, const std::string& poses,
                         const std::string& parts, const std::string& links) {
    return R"({"heartAttachmentPoint":)" + heart + R"(,"transforms":)" + poses +
           R"(,"bodyParts":)" + parts + R"(,"attachmentControllers":)" + links + "}";
}

const std::string kPoses =
    "[" + Pose("[0,1.5,0]") + "," + Pose("[0,1.5,1]") + "," + Pose("[1,1.5,0]") + "]";
const std::string kParts = "[" + Part("torso") + "," + Part("leg") + "," + Part("head") + "]";
// Point 0 holds part 2 and point 2 holds part 1, the other end of the links in kH and kL. These
// strings are initialised from top to bottom, so this one must stay above kB, which copies it.
const std::string kBodyPoints =
    Holds(2) + "," + Free() + "," + Holds(1) + "," + Free() + "," + Free() + "," + Free();
std::string ThreeLinks(const std::string& b, const std::string& l, const std::string& h) {
    return "[" + b + "," + l + "," + h + "]";
}
// With the heart holding part 0, these three link records agree at both ends. The damaged cases
// replace one or more of them and keep the rest, so that the effect can be traced to the change.
const std::string kB = Links(At(-1, 0), kBodyPoints);
const std::string kL = Links(At(0, 2), Free());
const std::string kH = Links(At(0, 0), Free());

// Each case rebuilds one record and compares the structure, the log and the record itself. A link
// is rebuilt only if both ends agree: the part names the point and the point names the part. When
// they disagree the part is still built, but hangs on nothing.
TEST(CreatureSerializer, ADamagedRecordLosesOnlyWhatCannotBeResolved) {
    struct Case {
        std::string name;
        std::string record;
        std::string rebuilt; // Describe of the rebuilt creature
        std::string logged;  // a fragment of the log ("" : nothing logged)
        // This counts in the rebuilt creature's list, not in the saved one. In "null entries"
        // saved part 1 is missing, so the head, saved as part 2 with a null pose, is rebuilt part
        // 1.
        int atOrigin = -1;   // a rebuilt part expected at the world origin
    };
    // The intact structure, which is also expected where only poses are damaged: a bad pose costs
    // a part its place or scale but not its links.
    const std::string all = "heart<0 | 0 torso@1 on heart [2 - 1 - - -] | 1 leg@1 on 0.2 [-] | "
                            "2 head@1 on 0.0 [-]";
    // Logged indices are those of the saved list, while the rebuilt text uses new ones: without
    // 'dragon_wing' the head moves from 2 to 1. The points come from the part's template, not from
    // the record: "a one-sided link" saves three points for the torso, yet six are rebuilt. In
    // "two parts on one point" the head claims point 2, which holds the leg, while point 0 claims
    // the head, so the leg stays and the head hangs free. The scale cases already place part 1 at
    // the origin, so there the pose check tests the scale.
    const std::vector<Case> cases = {
        {"consistent", CreatureJson(Holds(0), kPoses, kParts, ThreeLinks(kB, kL, kH)), all, ""},
        {"lists of different lengths",
         CreatureJson(Holds(0), "[" + Pose("[0,1.5,0]") + "," + Pose("[0,1.5,1]") + "]", kParts,
                      "[" + kB + "," + kL + "," + kH + "," + kH + "]"),
         all, "2 poses for 3 parts", 2},
        {"an unknown blueprint id",
         CreatureJson(Holds(0), kPoses,
                      "[" + Part("torso") + "," + Part("dragon_wing") + "," + Part("head") + "]",
                      ThreeLinks(kB, kL, kH)),
         "heart<0 | 0 torso@1 on heart [1 - - - - -] | 1 head@1 on 0.0 [-]",
         "item 'dragon_wing' is not in the catalogue; the part stays in the save but is not "
         "built"},
        {"a part template without a BodyPart",
         CreatureJson(Holds(0), kPoses,
                      "[" + Part("torso") + "," + Part("rock") + "," + Part("head") + "]",
                      ThreeLinks(kB, kL, kH)),
         "heart<0 | 0 torso@1 on heart [1 - - - - -] | 1 head@1 on 0.0 [-]",
         "part 1: the template of item 'rock' has no BodyPart"},
        {"a part index out of range",
         CreatureJson(Holds(7), kPoses, kParts, ThreeLinks(kB, kL, kH)),
         "heart<- | 0 torso@1 on - [2 - 1 - - -] | 1 leg@1 on 0.2 [-] | 2 head@1 on 0.0 [-]",
         "the heart's point holds part 7, which is not placed"},
        {"a point index beyond the owner's points",
         CreatureJson(Holds(0), kPoses, kParts, ThreeLinks(kB, Links(At(0, 9), Free()), kH)),
         "heart<0 | 0 torso@1 on heart [2 - - - - -] | 1 leg@1 on - [-] | 2 head@1 on 0.0 [-]",
         "part 1 hangs on point (0, 9), but part 0 has 6 points"},
        {"a negative owner index",
         CreatureJson(Holds(0), kPoses, kParts, ThreeLinks(kB, kL, Links(At(-4, 0), Free()))),
         "heart<0 | 0 torso@1 on heart [- - 1 - - -] | 1 leg@1 on 0.2 [-] | 2 head@1 on - [-]",
         "part 2 hangs on point (-4, 0) of a part that is not placed"},
        {"null entries",
         CreatureJson(Holds(0), "[" + Pose("[0,1.5,0]") + "," + Pose("[0,1.5,1]") + ",null]",
                      "[" + Part("torso") + ",null," + Part("head") + "]",
                      "[null," + kL + "," + kH + "]"),
         "heart<- | 0 torso@1 on - [- - - - - -] | 1 head@1 on - [-]", "part 0 has no link record",
         1},
        {"a one-sided link",
         CreatureJson(Holds(0), kPoses, kParts,
                      ThreeLinks(Links(At(-1, 0), Holds(2) + "," + Free() + "," + Free()), kL, kH)),
         "heart<0 | 0 torso@1 on heart [2 - - - - -] | 1 leg@1 on - [-] | 2 head@1 on 0.0 [-]",
         "part 1 hangs on point 2 of part 0, which does not hold it"},
        {"two parts on one point",
         CreatureJson(Holds(0), kPoses, kParts, ThreeLinks(kB, kL, Links(At(0, 2), Free()))),
         "heart<0 | 0 torso@1 on heart [- - 1 - - -] | 1 leg@1 on 0.2 [-] | 2 head@1 on - [-]",
         "point 0 of part 0 holds part 2, which does not hang on it"},
        {"a part on its own point",
         CreatureJson(
             Holds(1), kPoses, kParts,
             ThreeLinks(Links(At(0, 1), Free() + "," + Holds(0)), Links(At(-1, 0), ""), kH)),
         "heart<1 | 0 torso@1 on - [- - - - - -] | 1 leg@1 on heart [-] | 2 head@1 on - [-]",
         "part 0 hangs on its own point (0, 1)"},
        {"unusable poses",
         CreatureJson(Holds(0),
                      "[" + Pose("[0,1.5,0]") + "," + Pose(R"(["NaN",0,0])", "[0,0,0,0]") + "," +
                          R"({"position":null,"rotation":null,"localScale":null}])",
                      kParts, ThreeLinks(kB, kL, kH)),
         all, "part 1 has no usable position", 1},
        {"a far position",
         CreatureJson(Holds(0),
                      "[" + Pose("[0,1.5,0]") + "," + Pose("[0,1e38,0]") + "," +
                          Pose("[0,1.5,-51]") + "]",
                      kParts, ThreeLinks(kB, kL, kH)),
         all, "part 1 has no usable position", 1},
        {"a scale of 0",
         CreatureJson(Holds(0),
                      "[" + Pose("[0,1.5,0]") + "," + Pose("[0,0,0]", "[0,0,0,1]", "[1,0,1]") +
                          "," + Pose("[0,1.5,1]") + "]",
                      kParts, ThreeLinks(kB, kL, kH)),
         all, "part 1 has no usable scale", 1},
        {"a huge scale",
         CreatureJson(Holds(0),
                      "[" + Pose("[0,1.5,0]") + "," + Pose("[0,0,0]", "[0,0,0,1]", "[1e30,1,1]") +
                          "," + Pose("[0,1.5,1]") + "]",
                      kParts, ThreeLinks(kB, kL, kH)),
         all, "part 1 has no usable scale", 1},
        {"missing lists", CreatureJson("null", "null", "null", "null"), "heart<-",
         "its list of body parts is missing"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new scene for each case keeps one case's log lines from satisfying the next one's
        // check.
        CreatureScene s;
        // An item that the catalogue knows but whose template makes an object without a BodyPart.
        // It has to be found by id, otherwise the "rock" case would log the message for an unknown
        // item instead.
        s.Blueprint("rock", 5, std::make_shared<engine::Template>("Rock", [](engine::Engine& e) {
                        return e.CreateObject("Rock");
                    }));
        s.root().ItemQueryEngine->Init();
        // The record goes through the real parser inside a whole save document, so nulls and odd
        // values arrive in the form a loaded save would give them.
        s.data().liveSaveData->serializedCreature =
            SaveJson::Parse(SaveDocument(k.record)).serializedCreature;
        const std::string before = Dump(s.data().liveSaveData->serializedCreature);
        Creature* rebuilt = s.serializer().GetCreature();
        // However damaged the record is, a creature comes back, at worst a bare heart.
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(Describe(*rebuilt), k.rebuilt);
        if (k.logged.empty())
            EXPECT_FALSE(s.h.engine().log().Contains("CreatureSerializer"));
        else
            EXPECT_TRUE(
                s.h.engine().log().Contains("CreatureSerializer: saved creature: " + k.logged))
                << testing::PrintToString(s.h.log());
        if (k.atOrigin >= 0) {
            const engine::Transform& t = rebuilt->bodyParts.at(k.atOrigin)->transform();
            ExpectPose(t, Vec3(0), engine::Identity(), Vec3(1));
        }
        // The damaged record is not repaired in place. What could not be built is still in the
        // live save data afterwards.
        EXPECT_EQ(Dump(s.data().liveSaveData->serializedCreature), before);
        s.h.Step(); // what was left out is gone; the parts stay on the creature
        EXPECT_EQ(rebuilt->transform().childCount(), static_cast<int>(rebuilt->bodyParts.size()));
    }
}

TEST(CreatureSerializer, ASavedRotationOfAnyLengthRebuildsAsAPureRotation) {
    // A quarter turn about y has the sine and cosine of 45 degrees, both about 0.7071, as its y
    // and w.
    const Quat quarter = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    // Too long, too short, and one whose float square overflows.
    const std::string poses = "[" + Pose("[0,1.5,0]", "[0,0,0,2]") + "," +
                              Pose("[0,1.5,1]", "[0,0.0707107,0,0.0707107]") + "," +
                              Pose("[1,1.5,0]", "[0,1e30,0,1e30]") + "]";
    CreatureScene s;
    s.root().ItemQueryEngine->Init();
    s.data().liveSaveData->serializedCreature =
        SaveJson::Parse(SaveDocument(CreatureJson(Holds(0), poses, kParts, ThreeLinks(kB, kL, kH))))
            .serializedCreature;
    Creature* rebuilt = s.serializer().GetCreature();
    ASSERT_TRUE(rebuilt);
    ASSERT_EQ(rebuilt->bodyParts.size(), 3u);
    // The first rotation has length 2 and becomes the identity. The second has length 0.1, and
    // 0.0707107 / 0.1 gives 0.707107. In the third 1e30 squared is 1e60, far beyond the float
    // maximum of about 3.4e38, so a length computed in floats would be infinite and dividing by it
    // would give zeros.
    const Quat expected[] = {engine::Identity(), quarter, quarter};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& t = rebuilt->bodyParts[i]->transform();
        EXPECT_NEAR(glm::length(t.rotation()), 1.0f, 1e-5f);
        EXPECT_LT(engine::Angle(t.rotation(), expected[i]), 0.01f);
    }
    // A wrong length alone does not make a rotation unusable: it is corrected without a message.
    EXPECT_FALSE(s.h.engine().log().Contains("usable rotation"));
}

TEST(CreatureSerializer, APartOfAnUnknownTypeIsKeptAndSavedAgain) {
    CreatureScene s;
    // Level 4 differs from the level 1 of the other parts, so a kept part that had merely been
    // given a default level would be noticed.
    const std::string wing = R"({"item":{"_itemBlueprintId":"dragon_wing","_upgradeCount":4}})";
    s.data().liveSaveData->serializedCreature =
        SaveJson::Parse(SaveDocument(CreatureJson(
                            Holds(0), "[" + Pose("[0,1.5,0]") + "," + Pose("[2,3,4]") + "]",
                            "[" + Part("torso") + "," + wing + "]",
                            "[" + Links(At(-1, 0), kBodyPoints) + "," +
                                Links(At(0, 0), Free() + "," + Free()) + "]")))
            .serializedCreature;
    Creature* rebuilt = s.serializer().GetCreature();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->bodyParts.size(), 1u);
    // Both rebuilds skip the wing, but the message is expected once for the two of them, which the
    // count below checks.
    s.serializer().GetCreature(); // a second room: the id is not named again
    int named = 0;
    for (const std::string& line : s.h.log())
        named += line.find("'dragon_wing' is not in the catalogue") != std::string::npos;
    EXPECT_EQ(named, 1);

    // The builder saves what it has: the unknown part goes back whole, hanging on nothing.
    s.serializer().SerializeCreature(*rebuilt);
    const auto& saved = *s.data().liveSaveData->serializedCreature;
    // The rebuilt creature has one part and yet two are written: the part that could not be built
    // is carried over from the save data, because the creature knows nothing of it.
    ASSERT_EQ(saved.bodyParts->size(), 2u);
    const SerializedItem& item = *(*saved.bodyParts)[1]->item;
    EXPECT_EQ(item._itemBlueprintId, "dragon_wing");
    EXPECT_EQ(item._upgradeCount, 4);
    EXPECT_EQ((*saved.transforms)[1]->position->z, 4);
    const auto& links = *(*saved.attachmentControllers)[1];
    // The record had the wing on point 0 of the torso. That link is dropped on saving, while its
    // two points are kept as a list of two, since there is no template to take their number from.
    EXPECT_EQ(links.attachedToIndex, nullptr);
    EXPECT_EQ(links.attachmentPoints->size(), 2u);
    // The three lists belong together by index, so a carried-over part must be added to each of
    // them. Otherwise the entries after it would pair up with the wrong part.
    EXPECT_EQ(saved.bodyParts->size(), saved.transforms->size());
    EXPECT_EQ(saved.bodyParts->size(), saved.attachmentControllers->size());
}

// --- agreement with the runtime's serializer

int Shell(const std::string& script, const std::filesystem::path& log) {
    // The script passes through two shells, the one started by system and the bash it runs, so the
    // script is quoted here and paths inside it are quoted by the caller. Output goes to the log
    // unless the script redirects it, as the "read" call does with its JSON.
    return std::system(("bash -c " + Quote(script) + " >" + Quote(log) + " 2>&1").c_str());
}

const std::filesystem::path kPeer = std::filesystem::path(CHIMERA_PEER_DIR) / "peer";

// One direction of the agreement: the file is written here, the peer turns it into JSON, and that
// JSON is parsed back and compared with the live record.
TEST(CreatureSerializerPeer, TheRuntimeReadsTheSavedCreature) {
    CreatureScene s;
    ThreeParts c(s);
    bool ok = false;
    s.serializer().SaveCreature(&c.creature, [&](bool result) { ok = result; });
    ASSERT_TRUE(ok);
    TempDir dir;
    ASSERT_EQ(Shell(Quote(kPeer) + " read " + Quote(s.data().SavePath()) + " >" +
                        Quote(dir / "peer.json"),
                    dir / "peer.log"),
              0)
        << ReadText(dir / "peer.log");
    const GameData read = SaveJson::Parse(ReadText(dir / "peer.json"));
    EXPECT_EQ(Dump(read.serializedCreature), Dump(s.data().liveSaveData->serializedCreature));
    const auto& links = *read.serializedCreature->attachmentControllers;
    ASSERT_EQ(links.size(), 3u);
    // The link is also checked by its numbers, because two records that had both lost it would
    // still dump as equal.
    EXPECT_EQ(links[1]->attachedToIndex->x, 0);
    EXPECT_EQ(links[1]->attachedToIndex->y, 2);
}

// The other direction: the peer turns JSON into a save file at the path this scene loads from, so
// the file has to be written before LoadFile runs.
TEST(CreatureSerializerPeer, ACreatureTheRuntimeWroteRebuilds) {
    CreatureScene s;
    TempDir dir;
    // Three different rotations, so swapped components cannot go unnoticed: 45 degrees about y
    // (0.3827 is the sine of 22.5 degrees), 90 degrees about y, and 120 degrees about the diagonal
    // (1, 1, 1), whose w of 0.5 is the cosine of 60.
    const std::string poses = "[" + Pose("[0.25,1.5,-0.125]", "[0,0.38268343,0,0.9238795]") + "," +
                              Pose("[1.0625,1.5,0.3]", "[0,0.70710677,0,0.70710677]") + "," +
                              Pose("[-0.75,2.5,0]", "[0.5,0.5,0.5,0.5]") + "]";
    WriteText(dir / "in.json",
              SaveDocument(CreatureJson(Holds(0), poses, kParts, ThreeLinks(kB, kL, kH))));
    ASSERT_EQ(
        Shell(Quote(kPeer) + " write " + Quote(dir / "in.json") + " " + Quote(s.data().SavePath()),
              dir / "peer.log"),
        0)
        << ReadText(dir / "peer.log");
    s.data().LoadFile();
    Creature* rebuilt = s.serializer().GetCreature();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(Describe(*rebuilt), "heart<0 | 0 torso@1 on heart [2 - 1 - - -] | 1 leg@1 on 0.2 "
                                  "[-] | 2 head@1 on 0.0 [-]");
    // Quat takes w first while the JSON has it last, so [0, 0.3827, 0, 0.9239] in the file is
    // Quat(0.9239, 0, 0.3827, 0) here.
    ExpectPose(rebuilt->bodyParts[0]->transform(), Vec3(0.25f, 1.5f, -0.125f),
               Quat(0.9238795f, 0, 0.38268343f, 0), Vec3(1));
    ExpectPose(rebuilt->bodyParts[1]->transform(), Vec3(1.0625f, 1.5f, 0.3f),
               Quat(0.70710677f, 0, 0.70710677f, 0), Vec3(1));
    ExpectPose(rebuilt->bodyParts[2]->transform(), Vec3(-0.75f, 2.5f, 0),
               Quat(0.5f, 0.5f, 0.5f, 0.5f), Vec3(1));
    EXPECT_FALSE(s.h.engine().log().Contains("CreatureSerializer"));
}

} // namespace
