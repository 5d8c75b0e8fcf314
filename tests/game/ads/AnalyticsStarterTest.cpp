// The analytics start, one second of game time after its scene starts.
#include "ads/AnalyticsStarter.h"
#include "ads/LocalAnalytics.h"
#include "engine/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Stands in for the analytics layer, so that a second start would show as a count of 2.
struct CountingAnalytics : ads::AnalyticsSdk {
    int starts = 0;
    void Initialize() override { ++starts; }
};

TEST(AnalyticsStarter, StartsOnceASecondAfterTheSceneStarts) {
    engine::Harness h;
    auto counting = std::make_shared<CountingAnalytics>();
    h.engine().CreateObject("Analytics")->AddComponent<AnalyticsStarter>()->sdk = counting;
    // The steps end at 0.95 s and 1.05 s, on either side of the one-second mark; the 10 s after
    // that would reveal a repeat.
    h.StepSeconds(0.95);
    EXPECT_EQ(counting->starts, 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(counting->starts, 1);
    h.StepSeconds(10);
    EXPECT_EQ(counting->starts, 1);
}

// No sdk is set here, so the component's own choice runs, seen through LocalAnalytics' line in the
// log.
TEST(AnalyticsStarter, WaitsOnGameTimeAndTheLocalLayerOnlyLogs) {
    engine::Harness h;
    h.engine().CreateObject("Analytics")->AddComponent<AnalyticsStarter>();
    h.engine().clock().paused = true;
    h.StepSeconds(3);
    EXPECT_FALSE(h.engine().log().Contains("Analytics"));
    h.engine().clock().paused = false;
    h.StepSeconds(1.05);
    const std::vector<std::string> lines = h.log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ads::LocalAnalytics::kStartedLine), 1);
}

} // namespace
