/*
 * Checks the JSON form of a save in both directions, with one text as the base for every test.
 * Parsing and dumping that text must give it back, chosen floats make the same trip inside it, and
 * edited copies must be refused with a message that starts with the path of the offending member.
 */
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::string kCanonical =
    R"({"TotalTimePlayed":123450000,"finishedPrologue":true,"battleTutorialCompleted":false,)"
    R"("mapTutorialCompleted":false,"builderTutorialCompleted":true,"serializedCreature":)"
    R"({"heartAttachmentPoint":{"isOccupied":true,"occupierIndex":0},"transforms":[{"position":)"
    R"([-0,1.5,"NaN"],"rotation":[0,0,0.70710677,1],"localScale":["Infinity","-Infinity",1e-45]},)"
    R"(null],"bodyParts":[{"item":{"_itemBlueprintId":"torso","_upgradeCount":3}}],)"
    R"("attachmentControllers":[{"attachedToIndex":null,"attachmentPoints":[{"isOccupied":false,)"
    R"("occupierIndex":0}]}]},"serializedInventory":{"_serializedItems":[{"_itemBlueprintId":)"
    R"("cl\"aw\n\u0001\u00e9","_upgradeCount":-1},null]},"playerAttributes":{"_bossesSlain":)"
    R"(["boss_a",null],"_attackUpgrades":1,"_blockUpgrades":0,"_maxHp":425}})";

TEST(SaveJson, CanonicalTextRoundTrips) {
    GameData d = SaveJson::Parse(kCanonical);
    const auto& pos = *(*d.serializedCreature->transforms)[0]->position;
    // -0 compares equal to 0, so the sign bit has to be checked separately.
    EXPECT_TRUE(pos.x == 0 && std::signbit(pos.x));
    EXPECT_TRUE(std::isnan(pos.z));
    EXPECT_EQ(*(*d.serializedInventory->_serializedItems)[0]->_itemBlueprintId,
              "cl\"aw\n\x01\xc3\xa9");
    // In an integer member the same -0 reads as plain 0. The 12 characters replaced are the quoted
    // name, the colon and 425.
    EXPECT_EQ(
        SaveJson::Parse(
            std::string(kCanonical).replace(kCanonical.find("\"_maxHp\":425"), 12, "\"_maxHp\":-0"))
            .playerAttributes->_maxHp,
        0);
    std::string dumped = SaveJson::Dump(d);
    // Non-ASCII text is written as UTF-8, not escaped.
    std::string expected = kCanonical;
    expected.replace(expected.find("\\u00e9"), 6, "\xc3\xa9");
    EXPECT_EQ(dumped, expected);
}

TEST(SaveJson, FloatsReadBackBitForBit) {
    // Includes the smallest subnormal, the largest finite float, the smallest normal magnitude and
    // 2^24. None is NaN or zero, so comparing equal means having the same bits.
    for (float f : {0.1f, 1e-45f, 3.4028235e38f, -1.17549435e-38f, 16777216.f, 0.33333334f}) {
        GameData d = SaveJson::Parse(kCanonical);
        (*d.serializedCreature->transforms)[0]->rotation->x = f;
        GameData back = SaveJson::Parse(SaveJson::Dump(d));
        EXPECT_EQ((*back.serializedCreature->transforms)[0]->rotation->x, f);
    }
}

TEST(SaveJson, IllShapedTextNamesTheMember) {
    auto with = [](const std::string& from, const std::string& to) {
        std::string s = kCanonical;
        // Replaces the first occurrence only. The text must be present, as replace throws
        // std::out_of_range when find returns npos.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        const char* says;
    };
    // 2147483648 and 9223372036854775808 are one above the 32-bit and 64-bit maximum.
    // 99999999999999999999 is beyond 64-bit integers and is reported as 1e+20. -3e9 is a whole
    // number, so it fails on its range, while 3.5 fails as fractional. 1e300 fits a double but not
    // a 32-bit float.
    std::vector<Case> cases = {
        {"{\"TotalTimePlayed\":1,}", "$: malformed JSON: "},
        {with("\"_maxHp\":425", "\"_maxHp\":4E2000000"),
         "$: malformed JSON: number overflow parsing '4E2000000'"},
        {"[1]", "$: expected an object, found an array"},
        {with("\"finishedPrologue\":true,", ""), "$: missing member \"finishedPrologue\""},
        {with("\"_maxHp\":425", "\"_maxHp\":425,\"extra\":1"),
         "$.playerAttributes: unknown member \"extra\""},
        {with("\"_maxHp\":425", "\"_maxHp\":\"425\""),
         "$.playerAttributes._maxHp: expected an integer, found a string"},
        {with("\"_maxHp\":425", "\"_maxHp\":2147483648"),
         "$.playerAttributes._maxHp: 2147483648 is out of range for a 32-bit integer"},
        {with("\"_maxHp\":425", "\"_maxHp\":99999999999999999999"),
         "$.playerAttributes._maxHp: 1e+20 is out of range for a 32-bit integer"},
        {with("\"_maxHp\":425", "\"_maxHp\":-3e9"),
         "$.playerAttributes._maxHp: -3000000000.0 is out of range for a 32-bit integer"},
        {with("\"_upgradeCount\":3", "\"_upgradeCount\":3.5"),
         "$.serializedCreature.bodyParts[0].item._upgradeCount: expected an integer, found a "
         "fractional number"},
        {with("[-0,1.5,\"NaN\"]", "[-0,1.5]"),
         "$.serializedCreature.transforms[0].position: expected an array of 3 numbers or null, "
         "found 2 elements"},
        {with("\"NaN\"", "\"nan\""),
         "$.serializedCreature.transforms[0].position[2]: expected a number, \"NaN\", "
         "\"Infinity\" or \"-Infinity\", found \"nan\""},
        {with("\"finishedPrologue\":true", "\"finishedPrologue\":1"),
         "$.finishedPrologue: expected true or false, found a number"},
        {with("[\"boss_a\",null]", "[\"boss_a\",7]"),
         "$.playerAttributes._bossesSlain[1]: expected a string or null, found a number"},
        {with("\"TotalTimePlayed\":123450000", "\"TotalTimePlayed\":9223372036854775808"),
         "$.TotalTimePlayed: 9223372036854775808 is out of range for a 64-bit integer"},
        {with("\"TotalTimePlayed\":123450000", "\"TotalTimePlayed\":1e19"),
         "$.TotalTimePlayed: 1e+19 is out of range for a 64-bit integer"},
        {with("[-0,1.5,\"NaN\"]", "[-0,1e300,\"NaN\"]"),
         "$.serializedCreature.transforms[0].position[1]: number 1e+300 is out of the range of a "
         "32-bit float"},
    };
    for (const Case& c : cases) {
        try {
            SaveJson::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const SaveJsonError& e) {
            // The text must stand at position 0, so the path is checked from its $ on, while the
            // wording after it, such as the parser's own, is left open.
            EXPECT_EQ(std::string(e.what()).find(c.says), 0u) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

} // namespace
