// The `chimera save` tools, run as the built program.
#include "SaveFiles.h"

#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// A status of -1 means the command did not end by exiting, and it matches none of the expected
// codes.
struct Outcome {
    int status;
    std::string out, err;
};

Outcome Chimera(const TempDir& dir, const std::string& args) {
    // The arguments go to the shell as they stand, so callers quote each path themselves. Both
    // streams land in files named "out" and "err" inside the test's folder, which every call
    // overwrites, so tests should not use those names for their own files.
    std::string cmd = Quote(std::filesystem::path(CHIMERA_BIN_DIR) / "chimera") + " save " + args +
                      " >" + Quote(dir / "out") + " 2>" + Quote(dir / "err");
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
}

// This counts newline characters, so a message without a final newline counts as no line at all.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The dump has to return this very text, so the order of the keys and the lack of spaces matter. A
// new field in the save format has to be added here in the place where the dump writes it.
const std::string kJson =
    R"({"TotalTimePlayed":5,"finishedPrologue":true,"battleTutorialCompleted":false,)"
    R"("mapTutorialCompleted":false,"builderTutorialCompleted":false,"serializedCreature":null,)"
    R"("serializedInventory":{"_serializedItems":[{"_itemBlueprintId":"claw","_upgradeCount":1}]},)"
    R"("playerAttributes":{"_bossesSlain":[],"_attackUpgrades":0,"_blockUpgrades":0,"_maxHp":9}})";

TEST(SaveCommand, PacksAndDumps) {
    TempDir dir;
    WriteText(dir / "in.json", kJson);
    Outcome pack = Chimera(dir, "pack " + Quote(dir / "in.json") + " " + Quote(dir / "s.sav"));
    ASSERT_EQ(pack.status, 0) << pack.err;
    Outcome dump = Chimera(dir, "dump " + Quote(dir / "s.sav"));
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, kJson + "\n");
    // Through a symbolic link: the file it names is replaced, the link stays.
    std::filesystem::create_symlink("s.sav", dir / "link.sav");
    // Overwriting the save with "old" makes sure that the dump below can succeed only if pack
    // wrote through the link.
    WriteText(dir / "s.sav", "old");
    pack = Chimera(dir, "pack " + Quote(dir / "in.json") + " " + Quote(dir / "link.sav"));
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sav"));
    EXPECT_EQ(Chimera(dir, "dump " + Quote(dir / "s.sav")).out, kJson + "\n");
}

TEST(SaveCommand, ExitCodesAndOneLineErrors) {
    TempDir dir;
    WriteText(dir / "in.json", kJson);
    std::string bad = kJson;
    // The first 5 in the text is the value of TotalTimePlayed, which turns into the string "soon".
    // A 5 placed earlier in kJson would shift the damage to another spot.
    bad.replace(bad.find("5"), 1, "\"soon\"");
    WriteText(dir / "bad.json", bad);
    WriteText(dir / "broken.json", "{\"TotalTimePlayed\":");
    std::vector<std::uint8_t> save = SaveGraph::Encode(SaveJson::Parse(kJson));
    // The first 40 bytes are a real beginning of a save, so decoding starts well and then runs out
    // of data. That is why the expected message gives a byte position.
    WriteBytes(dir / "cut.sav", std::vector<std::uint8_t>(save.begin(), save.begin() + 40));
    // This valid save is the output named in several failing packs, and its bytes are compared
    // again at the end.
    WriteBytes(dir / "old.sav", save);
    std::filesystem::create_directory(dir / "folder.sav");
    WriteText(dir / "folder.sav" / "keep", "kept");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);

    // Status 2 stands for a wrong command line or JSON that cannot be used, and 1 for a file that
    // cannot be read, decoded or written. The last field is a part of the error text, not the
    // whole of it.
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", 2, "missing command"},
        {"frob x", 2, "unknown command 'frob'"},
        {"dump", 2, "dump takes one file"},
        {"pack " + Quote(dir / "in.json"), 2, "pack takes an input and an output"},
        {"dump " + Quote(dir / "nothing.sav"), 1, "nothing.sav"},
        {"dump " + Quote(dir / "cut.sav"), 1, "cut.sav: not a readable save file: at byte "},
        {"dump " + Quote(dir / "in.json"), 1, "in.json: not a readable save file"},
        {"pack " + Quote(dir / "bad.json") + " " + Quote(dir / "old.sav"), 2,
         "bad.json: $.TotalTimePlayed: expected an integer, found a string"},
        {"pack " + Quote(dir / "broken.json") + " " + Quote(dir / "old.sav"), 2,
         "broken.json: $: malformed JSON"},
        {"pack " + Quote(dir / "in.json") + " " + Quote(dir / "folder.sav"), 1, "folder.sav"},
        {"pack " + Quote(dir / "in.json") + " " + Quote(dir / "no" / "s.sav"), 1, "s.sav"},
        // Neither blocks on a FIFO nor replaces what is not a regular file.
        {"dump " + Quote(dir / "fifo"), 1, "fifo: it is a FIFO, not a regular file"},
        {"pack " + Quote(dir / "fifo") + " " + Quote(dir / "old.sav"), 1,
         "fifo: it is a FIFO, not a regular file"},
        {"pack " + Quote(dir / "in.json") + " " + Quote(dir / "fifo"), 1,
         "cannot write " + (dir / "fifo").string() + ": it is a FIFO, not a regular file"},
        {"pack " + Quote(dir / "in.json") + " /dev/full", 1,
         "cannot write /dev/full: it is a character device, not a regular file"},
        {"pack " + Quote(dir / "in.json") + " " + Quote(dir.path()), 1,
         "it is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        Outcome r = Chimera(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        // Exactly one line is wanted: none would leave the user without a reason, and more would
        // break scripts that read one line per error.
        EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // Errors belong on the error stream alone, so that redirected output of a failed dump
        // holds nothing that could pass for JSON.
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
    // Failed packs left the existing files as they were.
    EXPECT_EQ(ReadBytes(dir / "old.sav"), save);
    // The folder was the output of one failed pack, so its content is checked as well as the
    // save's.
    EXPECT_EQ(ReadText(dir / "folder.sav" / "keep"), "kept");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
