// The shipped boot scene's advertising set-up, and `--ad-free` on the command line.
#include "ads/AdManager.h"
#include "ads/HouseAdPanel.h"
#include "ads/HouseAdSdk.h"
#include "core/GameManager.h"
#include "engine/Content.h"
#include "engine/Harness.h"
#include "engine/Registry.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/support/BootScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct GameRegistry : engine::Registry {
    GameRegistry() {
        engine::RegisterEngineTypes(*this);
        RegisterGameTypes(*this);
    }
};

// The 16th room shows the house interstitial, and a tap closes it. Sixteen is the longest run
// of Sneaky Plains that takes each dead end once, so such a run shows at most one.
TEST(AdContent, TheBootSceneShowsAHouseInterstitialOnTheSixteenthRoom) {
    TempFolder saves;
    GameManager::Instance = nullptr;
    GameRegistry registry;
    engine::Content content(registry, CHIMERA_CONTENT_DIR);
    engine::Harness h;
    content.RegisterScenes(h.engine());
    h.engine().LoadSceneNow(0);
    AdManager* ads = GameManager::Service(&GameManager::AdManager);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->showAdEveryNthGame, 16);
    EXPECT_FALSE(ads->interstitialUnitId.empty());
    EXPECT_FALSE(ads->rewardedAdUnitId.empty());
    EXPECT_FALSE(ads->AdFreeUser);

    h.StepSeconds(2.5); // the first interstitial has loaded
    auto panel = [&] { return h.engine().Find(ads::HouseAdPanel::kObjectName); };
    for (int room = 1; room <= 15; ++room) {
        ads->CountRoom();
        EXPECT_EQ(panel(), nullptr) << "room " << room;
    }
    ads->CountRoom();
    ASSERT_NE(panel(), nullptr);
    h.StepSeconds(1.1);
    engine::GameObject* close = panel()->GetComponent<ads::HouseAdPanel>()->closeButton();
    h.Tap(close->GetComponent<engine::UiRect>()->ScreenRect().center());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(ads->comingFromInterstitial);

    // The boot scene again (the way back to the map): its second root starts no advertising.
    const int counted = ads->gameCounter; // with the prologue's room, begun meanwhile
    h.engine().LoadSceneNow(0);
    h.StepSeconds(1);
    EXPECT_EQ(GameManager::Service(&GameManager::AdManager), ads);
    EXPECT_EQ(ads->gameCounter, counted);
    const auto& log = h.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), ads::HouseAdSdk::kStartedLine), 1);
    GameManager::Instance = nullptr;
}

std::string RunChimera(const std::string& args) {
    TempFolder data;
    const std::filesystem::path err = data.path / "err";
    const std::string cmd = (std::filesystem::path(CHIMERA_BIN_DIR) / "chimera").string() +
                            " --data-dir '" + data.path.string() + "' --seconds 0.1 headless " +
                            args + " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    return text.str();
}

TEST(AdContent, AdFreeOnTheCommandLineStopsInterstitialRequests) {
    EXPECT_NE(RunChimera("--ad-free").find("ad-free user"), std::string::npos);
    EXPECT_EQ(RunChimera("").find("ad-free user"), std::string::npos);
}

} // namespace
