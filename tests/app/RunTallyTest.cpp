// The autoplay report over runs: the prologue at the first try, each region's boss among the
// runs that reached it, the mean HP after the k-th battle won.
#include "app/RunTally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RunTally Played(bool prologueWon, std::vector<BossFight> fights, std::vector<int> hp) {
    RunTally r;
    r.prologueFought = true;
    r.prologueWon = prologueWon;
    r.bossFights = std::move(fights);
    r.hpAfterBattles = std::move(hp);
    return r;
}

bool Has(const std::string& report, const std::string& line) {
    return report.find("\n  " + line + "\n") != std::string::npos;
}

TEST(RunTally, TheReportCountsEachBossOncePerRunAmongTheRunsThatReachedIt) {
    const std::vector<RunTally> runs = {
        // a boss fought twice in one run counts that run once
        Played(true, {{"Sneaky Plains", false}, {"Sneaky Plains", true}, {"Ash Dunes", false}},
               {30, 20, 10}),
        Played(true, {{"Sneaky Plains", false}}, {40}),
        Played(false, {}, {}),
        Played(true, {{"Sneaky Plains", true}, {"Ash Dunes", true}}, {20, 30}),
    };
    const std::string report = RunReport(runs);
    EXPECT_TRUE(Has(report, "prologue won in 3 of 4 runs (75%)")) << report;
    EXPECT_TRUE(Has(report, "boss of Sneaky Plains beaten in 2 of the 3 runs that reached it "
                            "(67%, 50% of all runs)"))
        << report;
    EXPECT_TRUE(Has(report, "boss of Ash Dunes beaten in 1 of the 2 runs that reached it (50%, "
                            "25% of all runs)"))
        << report;
    EXPECT_LT(report.find("Sneaky Plains"), report.find("Ash Dunes")) << "in the order first met";
    EXPECT_TRUE(Has(report, "mean HP after battle 1: 30 (3 runs)")) << report;
    EXPECT_TRUE(Has(report, "mean HP after battle 3: 10 (1 runs)")) << report;
}

TEST(RunTally, NoRunsReportNothingDividedByZero) {
    const std::string report = RunReport({});
    EXPECT_TRUE(Has(report, "prologue won in 0 of 0 runs (0%)")) << report;
    EXPECT_EQ(report.find("boss of"), std::string::npos) << report;
}

TEST(RunTally, TheRunLineGivesTheWallTimeInMilliseconds) {
    RunTally r;
    r.number = 3;
    r.seed = 9;
    r.rooms = 13;
    r.battlesWon = 6;
    r.battlesLost = 1;
    r.result = "lost in Sneaky Plains";
    r.gameSeconds = 331.06;
    r.wallSeconds = 0.1524;
    EXPECT_EQ(RunLine(r), "run 3: seed 9, rooms 13, battles won 6 lost 1, bosses beaten 0, lost in "
                          "Sneaky Plains, game 331.1 s, wall 152 ms");
}

} // namespace
