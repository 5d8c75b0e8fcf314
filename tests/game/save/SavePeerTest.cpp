// Agreement with the runtime's own serializer, run through the peer, in both directions:
// ours reads what the peer writes (with and without shared strings), the peer reads what
// we write, and `same` judges each against the graph described; our file is also byte for
// byte the one the runtime writes.
#include "SaveFiles.h"

#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The json text is the reference for the whole case: both serializers write their file from it,
// and every result is judged against it. The name only labels failures; files are named by the
// case's index.
struct SaveCase {
    std::string name;
    std::string json;
};

// Gives the four members without braces or outer commas, so the text around the call has to supply
// the comma on either side.
std::string Flags(bool a, bool b, bool c, bool d) {
    auto f = [](bool x) { return x ? "true" : "false"; };
    return std::string("\"finishedPrologue\":") + f(a) + ",\"battleTutorialCompleted\":" + f(b) +
           ",\"mapTutorialCompleted\":" + f(c) + ",\"builderTutorialCompleted\":" + f(d);
}

// The id is pasted in as it stands, so the caller passes finished JSON: a string with its quotes
// and escapes, or null.
std::string Item(const std::string& id, int level) {
    return "{\"_itemBlueprintId\":" + id + ",\"_upgradeCount\":" + std::to_string(level) + "}";
}

std::vector<SaveCase> Cases() {
    std::vector<SaveCase> c;
    // Each record exists but its lists are empty, which must stay distinct from the null records
    // and null lists of the next two cases.
    c.push_back(
        {"first start", R"({"TotalTimePlayed":0,)" + Flags(false, false, false, false) + R"(,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":false,"occupierIndex":0},
          "transforms":[],"bodyParts":[],"attachmentControllers":[]},
        "serializedInventory":{"_serializedItems":[]},
        "playerAttributes":{"_bossesSlain":[],"_attackUpgrades":0,"_blockUpgrades":0,"_maxHp":425}})"});
    // The three references of the root are null, so the file holds no record for any of them.
    c.push_back({"no sub-records", R"({"TotalTimePlayed":1,)" + Flags(true, false, true, false) +
                                       R"(,"serializedCreature":null,"serializedInventory":null,
        "playerAttributes":null})"});
    // Puts null at each depth in turn: a list, an element of a list, a record inside an element,
    // and a string. Empty lists are left out here, so a null list that comes back empty would
    // show.
    c.push_back({"missing lists, strings and elements",
                 R"({"TotalTimePlayed":2,)" + Flags(false, true, false, true) + R"(,
        "serializedCreature":{"heartAttachmentPoint":null,"transforms":[null,
            {"position":null,"rotation":[0,0,0,1],"localScale":null}],
          "bodyParts":[null,{"item":null},{"item":{"_itemBlueprintId":null,"_upgradeCount":1}}],
          "attachmentControllers":[null,{"attachedToIndex":null,"attachmentPoints":null},
            {"attachedToIndex":{"x":0,"y":0},"attachmentPoints":[null,null]}]},
        "serializedInventory":{"_serializedItems":null},
        "playerAttributes":{"_bossesSlain":null,"_attackUpgrades":0,"_blockUpgrades":0,"_maxHp":0}})"});
    // B on the heart, L on point 2 of B, H on point 0 of B.
    c.push_back({"creature of three linked parts",
                 R"({"TotalTimePlayed":36000000000,)" + Flags(true, true, true, true) + R"(,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":true,"occupierIndex":0},
          "transforms":[
            {"position":[0,1.5,0],"rotation":[0,0,0,1],"localScale":[1,1,1]},
            {"position":[0.75,1.25,0],"rotation":[0,0,0.70710677,0.70710677],"localScale":[1,1,1]},
            {"position":[0,2.25,0.5],"rotation":[0.5,0.5,0.5,0.5],"localScale":[0.8,0.8,0.8]}],
          "bodyParts":[{"item":{"_itemBlueprintId":"body_round","_upgradeCount":3}},
            {"item":{"_itemBlueprintId":"limb_claw","_upgradeCount":1}},
            {"item":{"_itemBlueprintId":"head_horned","_upgradeCount":2}}],
          "attachmentControllers":[
            {"attachedToIndex":{"x":-1,"y":0},"attachmentPoints":[
              {"isOccupied":true,"occupierIndex":2},{"isOccupied":false,"occupierIndex":0},
              {"isOccupied":true,"occupierIndex":1}]},
            {"attachedToIndex":{"x":0,"y":2},"attachmentPoints":[]},
            {"attachedToIndex":{"x":0,"y":0},"attachmentPoints":[{"isOccupied":false,"occupierIndex":0}]}]},
        "serializedInventory":{"_serializedItems":[{"_itemBlueprintId":"limb_claw","_upgradeCount":2}]},
        "playerAttributes":{"_bossesSlain":["boss_toad"],"_attackUpgrades":2,"_blockUpgrades":1,"_maxHp":310}})"});
    // The text claw occurs in a body part, in the inventory and among the bosses, so sharing of
    // strings crosses record types. Items with equal contents, such as the two fin entries, are
    // still separate records. The empty string is repeated as well.
    c.push_back({"shared and repeated strings",
                 R"({"TotalTimePlayed":5,)" + Flags(true, false, false, false) + R"(,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":false,"occupierIndex":0},
          "transforms":[],"bodyParts":[{"item":{"_itemBlueprintId":"claw","_upgradeCount":1}}],
          "attachmentControllers":[]},
        "serializedInventory":{"_serializedItems":[{"_itemBlueprintId":"claw","_upgradeCount":1},
          {"_itemBlueprintId":"fin","_upgradeCount":1},{"_itemBlueprintId":"claw","_upgradeCount":2},
          {"_itemBlueprintId":"fin","_upgradeCount":1},{"_itemBlueprintId":"","_upgradeCount":0},
          {"_itemBlueprintId":"","_upgradeCount":0}]},
        "playerAttributes":{"_bossesSlain":["claw","boss","boss","fin",""],"_attackUpgrades":0,
          "_blockUpgrades":0,"_maxHp":1}})"});
    c.push_back({"non-ASCII and escaped strings",
                 R"({"TotalTimePlayed":6,)" + Flags(false, false, false, false) + R"(,
        "serializedCreature":null,
        "serializedInventory":{"_serializedItems":[{"_itemBlueprintId":"drag\u00f3n \u9f8d \ud83d\udc09","_upgradeCount":1},
          {"_itemBlueprintId":"quote \" backslash \\ tab \t newline \n bell \u0007","_upgradeCount":2}]},
        "playerAttributes":{"_bossesSlain":["K\u00f6nig","\u0411\u043e\u0441\u0441"],"_attackUpgrades":0,
          "_blockUpgrades":0,"_maxHp":1}})"});
    // The peer reads an integer "-0" as 0, so negative zeros are given as "-0.0" here.
    c.push_back({"special and extreme floats",
                 R"({"TotalTimePlayed":7,)" + Flags(false, false, false, false) + R"(,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":false,"occupierIndex":0},
          "transforms":[
            {"position":["NaN",-0.0,"Infinity"],"rotation":["-Infinity",3.4028235e38,-3.4028235e38,1e-45],
             "localScale":[1.17549435e-38,0.1,-1.5]},
            {"position":[16777217,-0.0,1e-40],"rotation":[0.33333334,-2.5e-7,123456.79,0],
             "localScale":[-0.0,-0e0,-0.0]}],
          "bodyParts":[],"attachmentControllers":[]},
        "serializedInventory":null,"playerAttributes":null})"});
    // Takes the 64-bit minimum for the play time and both 32-bit limits for the other integers.
    // The digits of -9223372036854775808 without their sign do not fit a signed 64-bit integer, so
    // a reader that negates afterwards would fail here.
    c.push_back({"negative and extreme integers", R"({"TotalTimePlayed":-9223372036854775808,)" +
                                                      Flags(false, false, false, false) +
                                                      R"(,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":true,"occupierIndex":-2147483648},
          "transforms":[],"bodyParts":[],"attachmentControllers":[
            {"attachedToIndex":{"x":-1,"y":2147483647},"attachmentPoints":[
              {"isOccupied":false,"occupierIndex":-7}]}]},
        "serializedInventory":{"_serializedItems":[{"_itemBlueprintId":"x","_upgradeCount":-5}]},
        "playerAttributes":{"_bossesSlain":[],"_attackUpgrades":-1,"_blockUpgrades":-2147483648,
          "_maxHp":2147483647}})"});
    {
        // Lists longer than 255 elements with over 255 unused slots, and a late null.
        std::string items, bosses;
        // i % 37 gives 37 different ids, item_0 to item_36, so each id repeats many times over the
        // list. The last entry, 599, is the null. With an array that doubles from 4 slots, 600
        // entries need 1024 and leave 424 unused.
        for (int i = 0; i < 600; ++i)
            items += (i ? "," : "") +
                     (i == 599 ? std::string("null")
                               : Item("\"item_" + std::to_string(i % 37) + "\"", i % 9));
        // Each boss name is different, so this list holds 300 separate strings, in contrast to the
        // repeating item ids.
        for (int i = 0; i < 300; ++i)
            bosses += (i ? ",\"boss_" : "\"boss_") + std::to_string(i) + "\"";
        // The play time is the 64-bit maximum, the counterpart of the minimum in the case before.
        c.push_back({"long lists", R"({"TotalTimePlayed":9223372036854775807,)" +
                                       Flags(true, true, true, true) + R"(,
        "serializedCreature":null,"serializedInventory":{"_serializedItems":[)" +
                                       items + R"(]},
        "playerAttributes":{"_bossesSlain":[)" +
                                       bosses +
                                       R"(],"_attackUpgrades":3,"_blockUpgrades":4,"_maxHp":5}})"});
    }
    return c;
}

// The script is quoted as one word for the shell that std::system starts, so bash receives it
// whole, including paths already quoted inside it. The redirection stands outside that word and
// catches both output streams of everything the script runs. The result is the raw status of
// std::system, where 0 means success.
int Shell(const std::string& script, const std::filesystem::path& log) {
    return std::system(("bash -c " + Quote(script) + " >" + Quote(log) + " 2>&1").c_str());
}

// Works in stages that hand over files in one temporary folder: our files are written first, the
// peer then writes its own and reads ours, we decode the peer's, and `same` judges the results.
// Each stage needs the files of the one before, so the order is fixed.
TEST(SavePeer, AgreesWithTheRuntimeInBothDirections) {
    const std::filesystem::path peerDir = CHIMERA_PEER_DIR;
    const std::string peer = Quote(peerDir / "peer"), same = Quote(peerDir / "same");
    TempDir dir;
    std::vector<SaveCase> cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string base = "case" + std::to_string(i);
        WriteText(dir / (base + ".json"), cases[i].json);
        // Our file and the peer's start from the same text, which is what makes the byte
        // comparison at the end meaningful.
        GameData d = SaveJson::Parse(cases[i].json);
        WriteBytes(dir / (base + ".ours.sav"), SaveGraph::Encode(d));
    }

    // The first call may install and build the peer; the rest run side by side.
    std::string warm = peer + " write " + Quote(dir / "case0.json") + " " + Quote(dir / "warm.sav");
    // An assertion, not an expectation, because without a working peer every later check would
    // fail for the same reason.
    ASSERT_EQ(Shell(warm, dir / "warm.log"), 0)
        << "the MS-NRBF peer at " << peerDir << " could not run (it needs mono-mcs and "
        << "mono-runtime): " << ReadText(dir / "warm.log");
    // Within a case the three commands run one after another, while the cases run in the
    // background beside each other. The final wait keeps the script from returning before their
    // files are complete. File names are relative, hence the cd, and seq includes its last number,
    // hence the size minus one.
    std::string run = "cd " + Quote(dir.path()) + " && for i in $(seq 0 " +
                      std::to_string(cases.size() - 1) + "); do { " + peer +
                      " write case$i.json case$i.peer.sav; " + peer +
                      " write --no-intern case$i.json case$i.nointern.sav; " + peer +
                      " read case$i.ours.sav >case$i.fromours.json; } & done; wait";
    // The status is not checked, as a plain wait returns 0 whatever the background jobs did. A
    // command that failed shows up later through its missing or bad output.
    Shell(run, dir / "peer.log");

    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string base = "case" + std::to_string(i);
        for (const char* kind : {"peer", "nointern"}) {
            std::string dumped;
            try {
                // If the peer wrote no file, ReadBytes gives no bytes and Decode throws, as it
                // does for any cut save.
                auto d = SaveGraph::Decode(ReadBytes(dir / (base + "." + kind + ".sav")));
                dumped = d ? SaveJson::Dump(*d) : "no GameData";
            } catch (const std::exception& e) {
                // The error takes the place of the JSON, so one bad case does not stop the others
                // and its text appears in the failure message below.
                dumped = std::string("error: ") + e.what();
            }
            WriteText(dir / (base + ".ours-of-" + kind + ".json"), dumped);
        }
    }
    // fromours is the peer's reading of our file, the ours-of pair our reading of the peer's two
    // files. The exit status of `same` would be lost in a background job, so echo stores it in an
    // .rc file; it must follow directly, since $? holds the status of the last command only.
    std::string judge = "cd " + Quote(dir.path()) + " && for i in $(seq 0 " +
                        std::to_string(cases.size() - 1) + "); do for r in fromours " +
                        "ours-of-peer ours-of-nointern; do " + same +
                        " case$i.json case$i.$r.json >case$i.$r.same 2>&1; echo $? " +
                        ">case$i.$r.rc; done & done; wait";
    Shell(judge, dir / "same.log");

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string base = "case" + std::to_string(i);
        for (const char* r : {"fromours", "ours-of-peer", "ours-of-nointern"}) {
            // echo ends the status with a newline, so success is exactly "0\n". A missing file
            // reads as empty and fails too.
            std::string rc = ReadText(dir / (base + "." + r + ".rc"));
            // On failure this shows what `same` printed and the first 400 characters of the judged
            // text, which keeps the long lists from flooding the output.
            EXPECT_EQ(rc, "0\n") << r << ": " << ReadText(dir / (base + "." + r + ".same"))
                                 << ReadText(dir / (base + "." + r + ".json")).substr(0, 400)
                                 << "\npeer log: " << ReadText(dir / "peer.log");
        }
        // The same graph laid out as the runtime lays it out, down to the object ids.
        EXPECT_EQ(ReadBytes(dir / (base + ".ours.sav")), ReadBytes(dir / (base + ".peer.sav")))
            << "our layout differs from the runtime's";
    }
}

} // namespace
