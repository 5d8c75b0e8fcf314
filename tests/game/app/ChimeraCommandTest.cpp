// The `chimera` command on bad input: a data folder it cannot save into, and content whose
// scene indices or counts are out of bounds. Run as the built program, as a player would.
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// What one run left behind: its exit code, or -1 when it did not exit normally, and all it wrote
// to each stream.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the command through the shell and waits for it. The args are pasted in as shell text, so
// callers must quote any path in them. Both streams go to files in dir that the next run with the
// same dir overwrites, which is why their text is read into the result at once.
Outcome Chimera(const TempDir& dir, const std::string& args) {
    const std::string cmd = Quote(fs::path(CHIMERA_BIN_DIR) / "chimera") + " " + args + " >" +
                            Quote(dir / "out") + " 2>" + Quote(dir / "err");
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked first. A
    // program the shell cannot find shows up as 127, not as -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
}

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1. A report of one
// line therefore has to end in a newline to pass.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(DataDir, AFolderThatCannotTakeSavesIsReportedOnceAndTheGameRuns) {
    TempDir dir;
    // Serves as a file where a folder is wanted and as the parent of a folder that cannot be made.
    // Its text is read again at the end to show that no run wrote over it.
    WriteText(dir / "file", "mine");
    const struct {
        fs::path folder;
        std::string says; // empty: nothing to say
    } cases[] = {
        {dir / "file", (dir / "file").string() + ": it is a file, not a folder"},
        {dir / "file" / "saves", (dir / "file" / "saves").string() + ": cannot make it"},
        {"/proc", "/proc: cannot write into it"},
        {dir / "saves", ""},
    };
    // All four cases exit with 0 and play to the end, because a folder that cannot be saved into
    // costs the saves and not the game.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const Outcome r =
            Chimera(dir, "--data-dir " + Quote(c.folder) + " --seconds 0.05 --quiet headless");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("stopped after 0.05 s"), std::string::npos) << r.out;
        if (c.says.empty()) {
            // The usable folder is the control: a warning printed on every run would fail here.
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        // rfind with position 0 can match only at the very start, so this tests a prefix; the
        // reason must come first on the line.
        EXPECT_EQ(r.err.rfind("chimera: --data-dir " + c.says, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("the game runs but cannot save"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadText(dir / "file"), "mine");
}

TEST(CheckContent, SceneIndicesAndCountsOutOfBoundsFailNamingFileAndField) {
    const struct {
        std::string file, from, to;
        // Every part must occur somewhere in the report. A message is split in two where the
        // position inside the file, such as the number in objects[...], is left open.
        std::vector<std::string> says; // in what is reported
        // One edit can break several places: taking out the world map's scene is reported by
        // scenes.json and by the boot scene that leads to it. The other cases keep the default.
        int lines = 1;
    } cases[] = {
        // The boot scene's home is the world map too: both places are named.
        {"scenes.json",
         R"({"index": 1, "name": "World Map", "scene": "scenes/worldmap.json"},)",
         "",
         {"scenes.json: scenes: no scene with build index 1 (the world map, which the loading "
          "screen opens)\n",
          "scenes/boot.json: objects[0].components[6].homeSceneIndex: no scene with build index "
          "1 in scenes.json\n"},
         2},
        {"scenes.json",
         R"("index": 0,)",
         R"("index": 17,)",
         {"scenes.json: scenes: no scene with build index 0 (the boot scene"}},
        {"scenes/boot.json",
         R"("homeSceneIndex": 1)",
         R"("homeSceneIndex": 9)",
         {"scenes/boot.json: objects[", "].homeSceneIndex: no scene with build index 9 in "
                                        "scenes.json"}},
        {"campaigns/prologue.json",
         R"("campaignSceneIndex": 2)",
         R"("campaignSceneIndex": 17)",
         {"campaigns/prologue.json: campaignSceneIndex: no scene with build index 17"}},
        {"pools/worldmap.json",
         R"("poolSize": 6)",
         R"("poolSize": 2000000000)",
         {"pools/worldmap.json: pools[0].poolSize: 2000000000 is out of range (0 to 10000)"}},
        {"pools/worldmap.json",
         R"("poolSize": 6)",
         R"("poolSize": -1)",
         {"pools/worldmap.json: pools[0].poolSize: -1 is out of range (0 to 10000)"}},
        {"pools/worldmap.json",
         R"("poolSize": 6)",
         R"("poolSize": 1e10)",
         {"pools/worldmap.json: pools[0].poolSize: 10000000000.0 is out of range for a 32-bit "
          "integer"}},
    };
    // The three pool sizes take different paths. 2000000000 fits in 32 bits (the largest is
    // 2147483647) and fails the field's own range of 0 to 10000, as -1 does, while 1e10 does not
    // fit and is refused as an integer before that range is looked at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.to);
        ContentCopy content(c.file, c.from, c.to);
        const std::string from = "--content " + Quote(content.root) + " ";
        const Outcome check = Chimera(content.dir, from + "check-content");
        EXPECT_EQ(check.status, 1);
        // An exact count, so that one fault does not set off a string of further reports.
        EXPECT_EQ(Lines(check.err), c.lines) << check.err;
        for (const std::string& part : c.says)
            EXPECT_NE(check.err.find(part), std::string::npos) << check.err;
        // The game refuses to start with the same line, before any scene runs.
        const Outcome run =
            Chimera(content.dir, from + "--data-dir " + Quote(content.dir / "saves") +
                                     " --seconds 5 --quiet headless");
        EXPECT_EQ(run.status, 1);
        // The game stops at the first fault where check-content lists them all, so only the first
        // line is compared. For "a\nb\n" the newline is at 1 and substr(0, 2) keeps "a\n", line
        // end included.
        EXPECT_EQ(run.err, "chimera: " + check.err.substr(0, check.err.find('\n') + 1));
    }
}

// The shipped content with one value that would break play; the prologue creature, say, would
// stand without its legs. check-content names the file and the field, and the game refuses to
// start with the same line.
TEST(CheckContent, ValuesThatWouldBreakPlayFailAndTheGameDoesNotStart) {
    const std::string leg = "items/leg_basic.json";
    // Each row makes one edit and gives the start of the complaint it must cause. The lower bounds
    // differ by field: maxHp must be at least 1, while baseDamage and _baseHealth may be 0. The
    // row with a key written twice has two valid values, so only a reader that looks for repeated
    // keys can refuse it.
    const struct {
        std::string file, from, to, says;
    } cases[] = {
        {leg, R"("_itemTemplate": "templates/parts/limb.json",)", "",
         "items/leg_basic.json: _itemTemplate: missing"},
        {leg, R"("_itemBlueprintId": "leg_basic",)", "",
         "items/leg_basic.json: _itemBlueprintId: missing"},
        {leg, R"("_baseHealth": 36)", R"("_baseHealth": -36)",
         "items/leg_basic.json: _baseStats._baseHealth: -36 is out of range (0 to 99999)"},
        {"skills/bite_basic.json", R"("baseDamage": 7)", R"("baseDamage": -7)",
         "skills/bite_basic.json: baseDamage: -7 is out of range (0 to 99999)"},
        {"save/initial.json", R"("maxHp": 425)", R"("maxHp": -100)",
         "save/initial.json: maxHp: -100 is out of range (1 to 99999)"},
        {leg, R"("_itemName": "Sturdy Leg",)",
         R"("_itemName": "Sturdy Leg", "_itemName": "Weak Leg",)",
         "items/leg_basic.json: _itemName: the key \"_itemName\" is written twice"},
        {leg, R"("icons/items/leg_basic")", R"("icons/items/leg_gone")",
         "items/leg_basic.json: _itemImage: picture 'icons/items/leg_gone': there is no "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.to);
        ContentCopy content(c.file, c.from, c.to);
        const std::string from = "--content " + Quote(content.root) + " ";
        const Outcome check = Chimera(content.dir, from + "check-content");
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(Lines(check.err), 1) << check.err;
        // Matched anywhere in the line, since the path of the content folder may come before the
        // file's name. The missing picture's row ends early, leaving out what the message says is
        // not there.
        EXPECT_NE(check.err.find(c.says), std::string::npos) << check.err;
        const Outcome run =
            Chimera(content.dir, from + "--data-dir " + Quote(content.dir / "saves") +
                                     " --seconds 5 --quiet headless");
        EXPECT_EQ(run.status, 1);
        // Each of these edits gives a report of a single line, so the whole of it can be compared
        // and not just its first line.
        EXPECT_EQ(run.err, "chimera: " + check.err);
    }
}

// Files that start as a PNG and a WAV do but break off: found by decoding them, before the
// game draws or plays them.
TEST(CheckContent, APictureOrClipThatDoesNotDecodeFailsNamingWhereItIsUsed) {
    ContentCopy content("items/leg_basic.json", "", "");
    for (const char* file : {"icons/items/leg_basic.png", "audio/hit.wav"}) {
        const std::string whole = ReadText(content.root / file);
        // 40 bytes keep the 8-byte PNG signature and the 12 bytes of RIFF and WAVE tags, so a
        // check of the opening bytes alone would accept both files. The pixels and samples are cut
        // off.
        WriteText(content.root / file, whole.substr(0, 40));
    }
    const std::string from = "--content " + Quote(content.root) + " ";
    const Outcome check = Chimera(content.dir, from + "check-content");
    EXPECT_EQ(check.status, 1);
    // Both broken files are reported in one run: the first does not stop the search for the
    // second.
    EXPECT_EQ(Lines(check.err), 2) << check.err;
    const std::string root = content.root.string() + "/";
    // The clip is reached through hit.json, so the message names that document first and then the
    // file that failed to decode. The picture below is reported the same way through the item that
    // uses it.
    EXPECT_NE(check.err.find(root + "audio/hit.json: its sound clip: " + root +
                             "audio/hit.wav: not a readable WAV"),
              std::string::npos)
        << check.err;
    EXPECT_NE(check.err.find(root +
                             "items/leg_basic.json: _itemImage: picture "
                             "'icons/items/leg_basic': " +
                             root + "icons/items/leg_basic.png: not a readable PNG"),
              std::string::npos)
        << check.err;
    const Outcome run = Chimera(content.dir, from + "--data-dir " + Quote(content.dir / "saves") +
                                                 " --seconds 5 --quiet headless");
    EXPECT_EQ(run.status, 1);
    // Two files are broken, but the game gives up at the first it meets. Which one that is stays
    // open here.
    EXPECT_EQ(Lines(run.err), 1) << run.err;
}

// The commands without a window start without its libraries: SDL2 alone would bring the X11,
// Wayland and sound-server libraries, and with OpenGL some fifty in all.
TEST(Command, TheHeadlessCommandsLoadNoWindowLibraries) {
    TempDir dir;
    // Run plainly first, so that a command that fails by itself is told apart from one that loads
    // too much.
    for (const char* args : {"check-content", "--seconds 0.05 --quiet headless"}) {
        SCOPED_TRACE(args);
        const Outcome r = Chimera(dir, "--data-dir " + Quote(dir / "saves") + " " + args);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // LD_DEBUG=libs makes the glibc loader write each library it looks for and initialises to
    // stderr, which goes to a file of its own here. Set in front of the command, it does not reach
    // the test program's own environment.
    const std::string traced = "LD_DEBUG=libs " + Quote(fs::path(CHIMERA_BIN_DIR) / "chimera") +
                               " --data-dir " + Quote(dir / "saves") +
                               " --seconds 0.05 --quiet headless 2>" + Quote(dir / "libs") +
                               " >/dev/null";
    ASSERT_EQ(std::system(traced.c_str()), 0);
    const std::string libs = ReadText(dir / "libs");
    // The checks below pass when a name is absent, so an empty trace would satisfy them all. This
    // line proves that there was a trace to search.
    ASSERT_NE(libs.find("calling init"), std::string::npos) << "no loader trace";
    // Names are matched as beginnings, so libGL also catches libGLX and libGLdispatch, and
    // libwayland its client and cursor libraries.
    for (const char* lib : {"libSDL2", "libOpenGL", "libGL", "libX11", "libwayland", "libpulse"})
        EXPECT_EQ(libs.find(lib), std::string::npos) << lib;
}

// The window is chimera-window beside chimera; a chimera copied away from it says so.
TEST(Command, WithoutChimeraWindowBesideItTheWindowCommandSaysSo) {
    TempDir dir;
    // Copied alone into an empty folder, so there is no chimera-window next to it.
    fs::copy_file(fs::path(CHIMERA_BIN_DIR) / "chimera", dir / "chimera");
    fs::permissions(dir / "chimera", fs::perms::owner_exec, fs::perm_options::add);
    const std::string cmd = Quote(dir / "chimera") + " --size 540x960 2>" + Quote(dir / "err");
    const int raw = std::system(cmd.c_str());
    // A window that cannot be started exits with 2, unlike the 1 that faulty content gives.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    const std::string err = ReadText(dir / "err");
    EXPECT_EQ(Lines(err), 1) << err;
    // The message must give the full path that was tried, in the copy's folder; a chimera-window
    // found beside the original would not pass.
    EXPECT_NE(err.find((dir / "chimera-window").string() + ", which does not start"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("chimera headless"), std::string::npos) << err;
}

TEST(CheckContent, TheShippedContentChecksClean) {
    TempDir dir;
    const Outcome r = Chimera(dir, "check-content");
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so a warning about the shipped content would fail this test
    // too.
    EXPECT_EQ(r.out, "content: every document is well formed\n");
}

TEST(CheckContent, ARandomRoomLoadsWithAWarning) {
    ContentCopy content("campaigns/plains/rooms/battle.json", R"("roomType": "Battle")",
                        R"("roomType": "Random")");
    const Outcome r = Chimera(content.dir, "--content " + Quote(content.root) + " check-content");
    // A warning leaves the exit code at 0 and goes to stdout after the line of success; faults go
    // to stderr and exit with 1.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "content: every document is well formed\n"
              "content: warning: " +
                  (content.root / "campaigns/plains/rooms/battle.json").string() +
                  ": roomType: a Random "
                  "room only writes \"Random Room\" to the log; it has no battle and no room "
                  "object, so a run that enters it cannot go on\n");
}

} // namespace
