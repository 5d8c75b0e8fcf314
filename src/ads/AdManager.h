#pragma once
// Interstitial and rewarded advertisements on the root object: two load loops keep a small
// queue of each kind ready, and room set-up asks for an interstitial every Nth room.
#include "ads/AdSdk.h"
#include "engine/Component.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class Registry;
}

class AdManager : public engine::Component {
  public:
    // Declares the fields that scenes set.
    static void Register(engine::Registry& r);

    std::string interstitialUnitId; // empty: no interstitials
    std::string rewardedAdUnitId;   // empty: no rewarded advertisements
    int showAdEveryNthGame = 0;     // N of the every-Nth-room rule; 0 shows none
    int gameCounter = 0;            // rooms set up since the app started; not saved
    int bonusAmount = 0;
    // Read once, at start: an ad-free user gets no interstitial loop.
    bool AdFreeUser = false;

    std::shared_ptr<ads::InterstitialAd> interstitialAd; // of the latest request
    std::deque<std::shared_ptr<ads::InterstitialAd>> interstitialAdQue;
    bool comingFromInterstitial = false;
    std::shared_ptr<ads::RewardedAd> rewardedAd; // of the latest request
    std::deque<std::shared_ptr<ads::RewardedAd>> rewardedAdQue;
    bool isEligibleForReward = false;

    // The SDK behind the calls: set it before the root's scene starts, or the local house-ad
    // layer is used.
    std::shared_ptr<ads::AdSdk> sdk;

    void OnStart() override;

    void RequestInterstitial();
    void RequestRewarded();
    bool IsAdAvailable_Interstitial() const;
    bool IsAdAvailable_Rewarded() const;
    // Take the front of the queue out and show it; the caller checks availability first.
    void ShowAd_Interstitial();
    void ShowAd_Rewarded();

    // The every-Nth-room rule: room set-up calls it once per room of every kind, after the
    // room is built. Counts the room and shows an interstitial on every Nth one when one is
    // ready; a turn with none ready passes.
    void CountRoom();

    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused) override;

    void HandleInterstitialAdOnAdLoaded(ads::InterstitialAd& ad);
    void HandleInterstitialAdOnAdFailedToLoad(ads::InterstitialAd& ad, const std::string& message);
    void HandleInterstitialAdOnAdOpened(ads::InterstitialAd& ad);
    void HandleInterstitialAdOnAdClosed(ads::InterstitialAd& ad);
    void HandleInterstitialAdOnAdLeavingApplication(ads::InterstitialAd& ad);
    void HandleRewardedAdLoaded(ads::RewardedAd& ad);
    void HandleUserEarnedReward(ads::RewardedAd& ad, const ads::Reward& reward);
    void HandleRewardedAdFailedToLoad(ads::RewardedAd& ad, const std::string& message);
    void HandleRewardedAdOpening(ads::RewardedAd& ad);
    void HandleRewardedAdClosed(ads::RewardedAd& ad);
    void HandleRewardedAdFailedToShow(ads::RewardedAd& ad, const std::string& message);

    static constexpr const char* kKeyword = "game";
    static constexpr const char* kFailedToLoad = "Ad failed to load: ";
    // A loop requests another advertisement while its queue holds this many or fewer.
    static constexpr std::size_t kRequestWhileQueued = 2;

  private:
    ads::AdSdk& Sdk();
    engine::Routine CO_InterstitialLoop();
    engine::Routine CO_RewardedLoop();

    const engine::WaitReal _interstitialInterval{20.0f};
    const engine::WaitReal _rewardedInterval{20.0f};
};
