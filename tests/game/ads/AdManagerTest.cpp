// The advertising layer on the root: load loops, queues, the every-Nth-room rule and the
// handlers, driven through the local house-ad layer and taps on its panel.
#include "ads/AdManager.h"
#include "ads/HouseAdPanel.h"
#include "ads/HouseAdSdk.h"
#include "ads/HouseInterstitial.h"
#include "engine/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A root object with an AdManager on the house-ad layer; loads take 1 s.
struct AdScene {
    engine::Harness h;
    AdManager* ads = nullptr;
    std::shared_ptr<ads::HouseAdSdk> sdk;

    explicit AdScene(int everyNth = 3, std::string interstitialId = "test-interstitial",
                     std::string rewardedId = "test-rewarded") {
        engine::GameObject* root = h.engine().CreateObject("GameManager");
        ads = root->AddComponent<AdManager>();
        ads->interstitialUnitId = std::move(interstitialId);
        ads->rewardedAdUnitId = std::move(rewardedId);
        ads->showAdEveryNthGame = everyNth;
        sdk = std::make_shared<ads::HouseAdSdk>(*ads);
        sdk->settings().loadSeconds = 1;
        ads->sdk = sdk;
    }

    const ads::HouseAdContext& record() const { return sdk->record(); }
    engine::GameObject* panel() { return h.engine().Find(ads::HouseAdPanel::kObjectName); }
    bool ShowsPanel() { return panel() != nullptr; }
    // Waits for the close button and taps it, as a player would.
    void CloseByTap() {
        h.StepSeconds(1.1);
        engine::GameObject* panelObject = panel();
        ASSERT_NE(panelObject, nullptr);
        engine::GameObject* button = panelObject->GetComponent<ads::HouseAdPanel>()->closeButton();
        ASSERT_TRUE(button && button->activeInHierarchy());
        h.Tap(button->GetComponent<engine::UiRect>()->ScreenRect().center());
        ASSERT_FALSE(ShowsPanel());
    }
};

// Every interstitial in the queue, front first.
std::vector<ads::HouseInterstitial*> Queued(const AdManager& ads) {
    std::vector<ads::HouseInterstitial*> out;
    for (const auto& ad : ads.interstitialAdQue)
        out.push_back(static_cast<ads::HouseInterstitial*>(ad.get()));
    return out;
}

TEST(AdManager, InterstitialsShowOnEveryNthRoomWhileReady) {
    struct Case {
        int everyNth;
        std::vector<int> shownOn;
    };
    for (const Case& c : {Case{3, {3, 6, 9}}, Case{4, {4, 8}},
                          Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{0, {}}}) {
        SCOPED_TRACE("N = " + std::to_string(c.everyNth));
        AdScene s(c.everyNth);
        s.h.StepSeconds(61); // three loads, 20 s apart, fill the queue
        std::vector<int> shownOn;
        for (int room = 1; room <= 10; ++room) {
            ASSERT_TRUE(s.ads->IsAdAvailable_Interstitial()) << "room " << room;
            s.ads->CountRoom();
            if (s.ShowsPanel()) {
                shownOn.push_back(room);
                s.CloseByTap();
            }
            s.h.StepSeconds(21); // the loop tops the queue up again
        }
        EXPECT_EQ(shownOn, c.shownOn);
        EXPECT_EQ(s.ads->gameCounter, 10);
    }
}

TEST(AdManager, ARoomWhoseTurnFindsNoInterstitialShowsNoneAndTheNextWaits) {
    AdScene s(2);
    s.sdk->settings().failMessage = "no fill";
    s.h.StepSeconds(2);
    s.ads->CountRoom();
    s.ads->CountRoom(); // the 2nd room: nothing is ready
    EXPECT_FALSE(s.ShowsPanel());
    s.sdk->settings().failMessage.clear();
    s.h.StepSeconds(20); // the next request loads
    s.ads->CountRoom();  // the 3rd room is no multiple
    EXPECT_FALSE(s.ShowsPanel());
    s.ads->CountRoom();
    EXPECT_TRUE(s.ShowsPanel());
}

TEST(AdManager, LoopsRequestOnlyWhatIsSetAndAllowed) {
    struct Case {
        const char* name;
        std::string interstitialId, rewardedId;
        bool adFree;
        int interstitialLoads, rewardedLoads; // over 30 s
    };
    for (const Case& c :
         {Case{"both", "i", "r", false, 2, 2}, Case{"no interstitial id", "", "r", false, 0, 2},
          Case{"no rewarded id", "i", "", false, 2, 0}, Case{"ad-free user", "i", "r", true, 0, 2},
          Case{"neither", "", "", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        AdScene s(3, c.interstitialId, c.rewardedId);
        s.ads->AdFreeUser = c.adFree;
        s.h.StepSeconds(30);
        EXPECT_EQ(s.record().interstitialLoads, c.interstitialLoads);
        EXPECT_EQ(s.record().rewardedLoads, c.rewardedLoads);
    }
}

TEST(AdManager, RequestsCarryTheKeywordAndRewardedOnesTheRating) {
    AdScene s;
    s.h.Step();
    const ads::AdRequest& interstitial = s.record().lastInterstitialRequest;
    const ads::AdRequest& rewarded = s.record().lastRewardedRequest;
    EXPECT_EQ(interstitial.keywords, std::vector<std::string>{"game"});
    EXPECT_TRUE(interstitial.extras.empty());
    EXPECT_EQ(rewarded.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(rewarded.extras,
              (std::map<std::string, std::string>{{"max_ad_content_rating", "T"}}));
}

TEST(AdManager, ThreeQueuedInterstitialsStopRequestsUntilOneIsShown) {
    AdScene s;
    s.h.StepSeconds(19.9);
    EXPECT_EQ(s.record().interstitialLoads, 1); // one at once, the next after 20 s
    s.h.StepSeconds(0.2);
    EXPECT_EQ(s.record().interstitialLoads, 2);
    s.h.StepSeconds(41);
    ASSERT_EQ(s.ads->interstitialAdQue.size(), 3u);
    s.h.StepSeconds(100);
    EXPECT_EQ(s.record().interstitialLoads, 3);
    EXPECT_EQ(s.ads->interstitialAdQue.size(), 3u);

    s.ads->ShowAd_Interstitial();
    s.CloseByTap();
    s.h.StepSeconds(20);
    EXPECT_EQ(s.record().interstitialLoads, 4);
    EXPECT_EQ(s.ads->interstitialAdQue.size(), 3u);
}

TEST(AdManager, AFailedLoadIsLoggedAndTheLoopTriesAgain) {
    AdScene s;
    s.sdk->settings().failMessage = "No fill";
    s.h.StepSeconds(22);
    const auto& log = s.h.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ad failed to load: No fill"), 2);
    EXPECT_TRUE(s.ads->interstitialAdQue.empty());
    EXPECT_TRUE(s.ads->rewardedAdQue.empty()); // a failed rewarded load only goes unqueued
    EXPECT_EQ(s.record().rewardedLoads, 2);

    s.sdk->settings().failMessage.clear();
    s.h.StepSeconds(20);
    EXPECT_TRUE(s.ads->IsAdAvailable_Interstitial());
    EXPECT_TRUE(s.ads->IsAdAvailable_Rewarded());
}

TEST(AdManager, TheInterstitialThatClosedIsTheOneDestroyed) {
    AdScene s;
    s.h.StepSeconds(21.5); // the first has loaded and waits; the second has just loaded
    ASSERT_EQ(s.ads->interstitialAdQue.size(), 2u);
    const auto first = Queued(*s.ads)[0];
    const auto second = Queued(*s.ads)[1];
    ASSERT_EQ(s.ads->interstitialAd.get(), second);

    s.ads->ShowAd_Interstitial();
    EXPECT_TRUE(first->showing());
    auto keepFirst = first->shared_from_this(); // to look at it once it is gone
    s.CloseByTap();
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(second->destroyed());
    EXPECT_TRUE(s.ads->comingFromInterstitial);
    EXPECT_TRUE(s.ads->IsAdAvailable_Interstitial());
    EXPECT_EQ(Queued(*s.ads), std::vector<ads::HouseInterstitial*>{second});
}

TEST(AdManager, ALoadThatOutlastsTheIntervalQueuesTheAdvertisementThatLoaded) {
    AdScene s;
    s.sdk->settings().loadSeconds = 30; // the second request is made before the first loads
    s.h.StepSeconds(31);
    ASSERT_EQ(s.ads->interstitialAdQue.size(), 1u);
    EXPECT_NE(s.ads->interstitialAdQue.front(), s.ads->interstitialAd);
    EXPECT_TRUE(s.ads->IsAdAvailable_Interstitial());
    s.ads->ShowAd_Interstitial();
    EXPECT_TRUE(s.ShowsPanel());
}

TEST(AdManager, RewardAndInterstitialFlagsClearOneAtATimeOnResume) {
    AdScene s;
    s.h.StepSeconds(2);
    s.ads->ShowAd_Rewarded();
    ASSERT_NE(s.panel(), nullptr);
    EXPECT_NE(s.panel()->GetComponentInChildren<engine::Text>()->text.find("rewarded"),
              std::string::npos);
    s.CloseByTap();
    EXPECT_TRUE(s.ads->isEligibleForReward);
    s.ads->ShowAd_Interstitial();
    s.CloseByTap();
    ASSERT_TRUE(s.ads->comingFromInterstitial);

    // As the window reports the app going to the background and back.
    engine::Engine& e = s.h.engine();
    e.SetApplicationPaused(true); // pausing does nothing
    EXPECT_TRUE(s.ads->isEligibleForReward && s.ads->comingFromInterstitial);
    e.SetApplicationPaused(false);
    EXPECT_FALSE(s.ads->isEligibleForReward);
    EXPECT_TRUE(s.ads->comingFromInterstitial);
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(false);
    EXPECT_FALSE(s.ads->comingFromInterstitial);
}

TEST(AdManager, ShowingFromAnEmptyQueueIsLoggedAndShowsNothing) {
    AdScene s(3, "", "");
    s.h.Step();
    s.ads->ShowAd_Interstitial();
    s.ads->ShowAd_Rewarded();
    EXPECT_FALSE(s.ShowsPanel());
    EXPECT_TRUE(s.h.engine().log().Contains("no interstitial is queued"));
    EXPECT_TRUE(s.h.engine().log().Contains("no rewarded advertisement is queued"));
}

TEST(AdManager, TheLoopsRunOnRealTime) {
    AdScene s;
    s.h.engine().clock().paused = true; // the game clock stands still, real time runs on
    s.h.StepSeconds(21.5);
    EXPECT_EQ(s.ads->interstitialAdQue.size(), 2u);
    s.ads->ShowAd_Interstitial();
    s.CloseByTap(); // the close button comes after a second of real time too
}

TEST(AdManager, ACounterAtItsEndStaysThere) {
    AdScene s(0);
    s.ads->gameCounter = INT_MAX;
    s.ads->CountRoom();
    EXPECT_EQ(s.ads->gameCounter, INT_MAX);
}

} // namespace
