// `chimera autoplay`, run as the built program on the game's content: the bot plays by
// touches from a seasoned save, and says where it stopped when it cannot go on.
#include "game/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <regex>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

const std::filesystem::path kChimera = std::filesystem::path(CHIMERA_BIN_DIR) / "chimera";

Outcome Chimera(const TempDir& dir, const std::string& args) {
    const std::string cmd = Quote(kChimera) + " --data-dir " + Quote(dir / "data") + " " + args +
                            " >" + Quote(dir / "out") + " 2>" + Quote(dir / "err");
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
}

// A data folder holding the save of a seasoned player with a built creature.
void SeasonedSave(const TempDir& dir) {
    std::filesystem::create_directory(dir / "data");
    const std::filesystem::path json = std::filesystem::path(CHIMERA_SOURCE_DIR) /
                                       "tests/scripts/campaign-run.data/chimera.sav.json";
    const std::string cmd =
        Quote(kChimera) + " save pack " + Quote(json) + " " + Quote(dir / "data/chimera.sav");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

bool Matches(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

TEST(AutoplayCommand, PlaysARunPastTheBossByTouches) {
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        TempDir dir;
        SeasonedSave(dir);
        const Outcome o = Chimera(dir, std::string("autoplay --seed ") + seed + " --report");
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(Matches(o.out, std::string("run 1: seed ") + seed +
                                       ", rooms [0-9]+, battles won [0-9]+ lost [01], "
                                       "bosses beaten [1-9][0-9]*, (every boss beaten|lost in "
                                       "[A-Za-z ]+), game [0-9.]+ s, wall [0-9]+ ms\n"))
            << o.out;
        EXPECT_TRUE(Matches(o.out, "\n  boss +[1-9][0-9]* +[1-9][0-9]*\n")) << o.out;
        EXPECT_TRUE(Matches(o.out, "\n  boss of Sneaky Plains beaten in 1 of the 1 runs that "
                                   "reached it \\(100%, 100% of all runs\\)\n"))
            << o.out;
        EXPECT_TRUE(Matches(o.out, "autoplay: 1 runs, [0-9]+ rooms")) << o.out;
        // Home with the boss beaten, in the save file.
        const std::string dump = Quote(kChimera) + " save dump " + Quote(dir / "data/chimera.sav") +
                                 " >" + Quote(dir / "dump");
        ASSERT_EQ(std::system(dump.c_str()), 0);
        EXPECT_NE(ReadText(dir / "dump").find("plains_thornback"), std::string::npos);
    }
}

TEST(AutoplayCommand, StopsAfterTheRoomsAskedForWithTheMemoryEveryK) {
    TempDir dir;
    SeasonedSave(dir);
    const Outcome o = Chimera(dir, "autoplay --seed 3 --rooms 6 --rss-every 3");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Matches(o.out, "^rooms 3: rss [1-9][0-9]* KiB\nrooms 6: rss [1-9][0-9]* KiB\n"))
        << o.out;
    EXPECT_TRUE(Matches(o.out, "run 1: seed 3, rooms 6, .*, stopped, ")) << o.out;
    EXPECT_TRUE(Matches(o.out, "autoplay: 1 runs, 6 rooms")) << o.out;
}

// The save file of `dir` as JSON, without the play time (which the runs before it add to).
std::string SavedGame(const TempDir& dir) {
    const std::string dump = Quote(kChimera) + " save dump " + Quote(dir / "data/chimera.sav") +
                             " >" + Quote(dir / "dump");
    EXPECT_EQ(std::system(dump.c_str()), 0);
    return std::regex_replace(ReadText(dir / "dump"), std::regex("\"TotalTimePlayed\":[0-9]+"), "");
}

TEST(AutoplayCommand, EachRunStartsAgainFromWhereTheCommandBeganWithTheNextSeed) {
    // From first starts: a seasoned creature walks every region, too long a run for a test
    // under the sanitizers.
    TempDir one, two;
    const Outcome o = Chimera(one, "autoplay --seed 5");
    ASSERT_EQ(o.status, 0) << o.err;
    const Outcome t = Chimera(two, "autoplay --seed 4 --runs 2");
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_TRUE(Matches(t.out, "\nrun 2: seed 5, ")) << t.out;
    // The second run plays from a first start again, not from the first run's save: as a run
    // of seed 5 alone does.
    EXPECT_EQ(SavedGame(two), SavedGame(one));

    TempDir empty;
    const Outcome none = Chimera(empty, "autoplay --runs 1 --hold-inventory");
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(Matches(none.err, "^chimera autoplay: --hold-inventory needs the save to start "
                                  "from: cannot read .*chimera.sav: "))
        << none.err;
}

TEST(AutoplayCommand, FirstStartsPlayThroughThePrologueAndTheBuilderToTheBoss) {
    TempDir dir;
    const Outcome o = Chimera(dir, "autoplay --seed 1 --runs 3 --report");
    ASSERT_EQ(o.status, 0) << o.err;
    // Each run the prologue's two rooms, then the realm's, with the starting items.
    for (const char* seed : {"1", "2", "3"})
        EXPECT_TRUE(
            Matches(o.out, std::string("(^|\n)run [123]: seed ") + seed +
                               ", rooms ([3-9]|[1-9][0-9]+), battles won ([2-9]|[1-9][0-9]+)"))
            << o.out;
    EXPECT_TRUE(Matches(o.out, "\n  prologue won in 3 of 3 runs \\(100%\\)\n")) << o.out;
    EXPECT_TRUE(Matches(o.out, "\n  boss +[1-9][0-9]* +[0-9]+\n")) << "a boss reached\n" << o.out;
    // The creature built from the first start's items is in the save file.
    const std::string dump = Quote(kChimera) + " save dump " + Quote(dir / "data/chimera.sav") +
                             " >" + Quote(dir / "dump");
    ASSERT_EQ(std::system(dump.c_str()), 0);
    EXPECT_TRUE(
        Matches(ReadText(dir / "dump"),
                "\"serializedCreature\":\\{\"heartAttachmentPoint\":\\{\"isOccupied\":true"))
        << ReadText(dir / "dump");
}

TEST(AutoplayCommand, ABotThatCannotGoOnSaysWhereAndExits1) {
    // After the prologue with one leg and no body: no creature can be built, so Embark stays
    // disabled.
    TempDir leg;
    std::filesystem::create_directory(leg / "data");
    const std::filesystem::path json =
        std::filesystem::path(CHIMERA_SOURCE_DIR) / "tests/scripts/world-map.data/chimera.sav.json";
    ASSERT_EQ(std::system((Quote(kChimera) + " save pack " + Quote(json) + " " +
                           Quote(leg / "data/chimera.sav"))
                              .c_str()),
              0);
    const Outcome stuck = Chimera(leg, "autoplay --seed 1");
    EXPECT_EQ(stuck.status, 1);
    EXPECT_TRUE(Matches(stuck.err, "^chimera autoplay: no creature that can embark could be built "
                                   "from the inventory; scene 5 \\(Builder\\);.*; last touches: "
                                   ".*tap \"Back to the map\".*tap \"Build\""))
        << stuck.err;

    // The save file's place taken by a folder: the first save fails, which the log says.
    TempDir blocked;
    std::filesystem::create_directories(blocked / "data/chimera.sav");
    const Outcome error = Chimera(blocked, "autoplay --seed 1");
    EXPECT_EQ(error.status, 1);
    EXPECT_TRUE(Matches(error.err,
                        "^chimera autoplay: an error in the game's log: PersistentData: "
                        "the game was not saved: .*; scene 1 \\(World Map\\), room 2 of run 1 "))
        << error.err;
}

TEST(AutoplayCommand, BadArgumentsExit2WithTheReason) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"autoplay --runs 0", "--runs needs a whole number from 1 to 1000000000, not '0'"},
        {"autoplay --rooms ten", "--rooms needs a whole number from 1 to 1000000000, not 'ten'"},
        {"autoplay --rss-every", "--rss-every needs a value"},
        {"headless --rooms 5", "--runs, --rooms, --rss-every, --report and --hold-inventory are "
                               "for autoplay, not 'headless'"},
        {"autoplay extra", "unknown command 'extra' (try --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        const Outcome o = Chimera(dir, c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, std::string("chimera: ") + c.says + "\n");
    }
    // Refused before any play, rather than at the first save after the prologue.
    TempDir dir;
    WriteText(dir / "data", "");
    const Outcome file = Chimera(dir, "autoplay");
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(file.err, "chimera: --data-dir " + (dir / "data").string() +
                            ": it is a file, not a folder; autoplay needs a folder it can save "
                            "in\n");
    EXPECT_EQ(file.out, "");
}

} // namespace
