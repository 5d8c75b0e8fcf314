// `chimera script FILE`, run as the built program on the game's content.
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// The helpers below end in this: the exit status and the two streams of one finished run. A status
// of -1 marks a run that did not exit normally, such as one killed by a signal, so it cannot pass
// for the 0, 1 or 2 that the tests expect.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the program through the shell with its data directory inside dir. The paths built here are
// quoted, but args is pasted in as it stands, so a caller must quote its own paths. Each run
// overwrites the files out and err, which is why both are read into the Outcome before returning.
Outcome Chimera(const TempDir& dir, const std::string& args) {
    const std::string cmd = Quote(std::filesystem::path(CHIMERA_BIN_DIR) / "chimera") +
                            " --data-dir " + Quote(dir / "data") + " " + args + " >" +
                            Quote(dir / "out") + " 2>" + Quote(dir / "err");
    // std::system gives a wait status rather than an exit code, so it has to be decoded before it
    // can be compared.
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
}

// Writes the text over the same s.script each time, so one expected file name serves all the
// messages of a test. The options go before the word script, where the program takes its general
// ones.
Outcome Play(const TempDir& dir, const std::string& script, const std::string& options = "") {
    WriteText(dir / "s.script", script);
    return Chimera(dir, options + " script " + Quote(dir / "s.script"));
}

TEST(ScriptCommand, ExitStatusSaysWhetherEveryLineHeld) {
    TempDir dir;
    const std::string file = (dir / "s.script").string();

    // With no save the game reaches scene 2 by itself at 3.02 s, so a limit of 3.1 leaves only
    // 0.08 s to spare.
    Outcome held = Play(dir, "expect scene Boot\nuntil scene 2 within 3.1\n");
    EXPECT_EQ(held.status, 0) << held.err;
    EXPECT_EQ(held.out, file + ": every line held (3.02 s of game time)\n");

    Outcome failed = Play(dir, "wait 1\nexpect scene World Map\nexpect scene Boot\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, file + ":2: expected scene \"World Map\", found scene 0 (Boot)\n");

    // The whole script is read first: a bad line anywhere means nothing is played.
    Outcome unparsed = Play(dir, "expect scene 7\n\nwait soon\n");
    EXPECT_EQ(unparsed.status, 2);
    EXPECT_EQ(unparsed.err, file + ":3: expected seconds (a number of at least 0), not 'soon'\n");

    Outcome missing = Chimera(dir, "script " + Quote(dir / "none.script"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, (dir / "none.script").string() + ": cannot read the script\n");
    // Not a file: refused at once, a FIFO without waiting for a writer.
    std::filesystem::create_directory(dir / "folder.script");
    // No one writes to this FIFO, so a plain open for reading would hang the test. The ASSERT
    // matters because a FIFO that was never made would give the same message as a missing file.
    ASSERT_EQ(mkfifo((dir / "fifo.script").c_str(), 0600), 0);
    for (const char* name : {"folder.script", "fifo.script"}) {
        Outcome refused = Chimera(dir, "script " + Quote(dir / name));
        EXPECT_EQ(refused.status, 2) << name;
        EXPECT_EQ(refused.err, (dir / name).string() + ": cannot read the script\n");
    }
    // The command takes exactly one file: none and two are both refused.
    EXPECT_EQ(Chimera(dir, "script").status, 2);
    EXPECT_EQ(Chimera(dir, "script a b").status, 2);
}

TEST(ScriptCommand, ExpectSaveReadsTheSaveFileAsTheDumpPrintsIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    WriteText(dir / "save.json",
              R"({"TotalTimePlayed":5,"finishedPrologue":true,"battleTutorialCompleted":false,)"
              R"("mapTutorialCompleted":false,"builderTutorialCompleted":false,)"
              R"("serializedCreature":null,"serializedInventory":{"_serializedItems":[)"
              R"({"_itemBlueprintId":"leg_basic","_upgradeCount":2}]},"playerAttributes":)"
              R"({"_bossesSlain":[],"_attackUpgrades":0,"_blockUpgrades":0,"_maxHp":120}})");
    // The program's own save pack turns the JSON into the chimera.sav that later runs find in
    // their data directory. Without it the lines below would have nothing to read, hence the
    // ASSERT.
    ASSERT_EQ(Chimera(dir, "save pack " + Quote(dir / "save.json") + " " +
                               Quote(dir / "data" / "chimera.sav"))
                  .status,
              0);
    // Values are compared as JSON, not as text: the item's keys stand in another order than in the
    // file, and 120.0 equals 120. The finished prologue also sends the game to World Map instead
    // of Prologue.
    Outcome held = Play(dir, "expect save /finishedPrologue true\n"
                             "expect save /serializedInventory/_serializedItems/0 "
                             "{\"_upgradeCount\": 2, \"_itemBlueprintId\": \"leg_basic\"}\n"
                             "expect save /playerAttributes/_maxHp 120.0\n"
                             "until scene World Map within 3.1\n");
    EXPECT_EQ(held.status, 0) << held.err;

    const std::string file = (dir / "s.script").string();
    Outcome differs = Play(dir, "expect save /playerAttributes/_maxHp 1\n");
    EXPECT_EQ(differs.err,
              file + ":1: expected save /playerAttributes/_maxHp to be 1, found 120\n");
    // A pointer that leads nowhere is reported as such, not as a null or different value.
    Outcome absent = Play(dir, "expect save /playerAttributes/_luck 1\n");
    EXPECT_EQ(absent.err, file + ":1: expected save /playerAttributes/_luck to be 1, found no "
                                 "/playerAttributes/_luck in the save\n");

    // With no save file even an expectation of false fails; no default value stands in for the
    // missing save.
    std::filesystem::remove(dir / "data" / "chimera.sav");
    Outcome none = Play(dir, "expect save /finishedPrologue false\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, file +
                            ":1: expected save /finishedPrologue to be false, found no save file " +
                            (dir / "data" / "chimera.sav").string() + "\n");
}

TEST(ScriptCommand, TracePrintsEachLineWithTheGameTimeAndTheScenesEntered) {
    TempDir dir;
    const std::string file = (dir / "s.script").string();
    // Each line is stamped with the time at which it starts, so the second one shows 0.50 after
    // the wait. The comment is cut from the printed text, and the summary follows the trace on the
    // same stream.
    Outcome traced = Play(dir, "wait 0.5 # half a second\nuntil scene Prologue\n", "--trace");
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_EQ(traced.out, "    0.00 s  " + file + ":1: wait 0.5\n" + "    0.50 s  " + file +
                              ":2: until scene Prologue\n" + "    3.02 s  scene 2 (Prologue)\n" +
                              file + ": every line held (3.02 s of game time)\n");
}

} // namespace
