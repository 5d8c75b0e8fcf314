/*
 * Keeps a queue of loaded advertisements for each kind and shows them on request. A routine per
 * kind requests one advertisement at start and then another after each wait while its queue is
 * short. The loaded event, not the request, puts an advertisement in its queue, and the show
 * methods take from the front, so the one that loaded first is shown first. CountRoom ties
 * interstitials to room set-up. The interstitial's closed event and the reward event set flags
 * that later returns to the foreground clear.
 */
#include "ads/AdManager.h"
#include "engine/Registry.h"

#include "ads/HouseAdSdk.h"
#include "engine/Engine.h"

#include <climits>

namespace {

// A listener that calls `handler` on the manager while the manager exists.
template <class... Args> auto Bind(AdManager* manager, void (AdManager::*handler)(Args...)) {
    // Holds a Ref rather than the bare pointer because advertisements are shared and may raise
    // events after the manager is gone; the call is then dropped.
    return [self = engine::Ref<AdManager>(manager), handler](Args... args) {
        if (self)
            (self.get()->*handler)(args...);
    };
}

} // namespace

ads::AdSdk& AdManager::Sdk() {
    // Made on first use, so an SDK set beforehand is kept and both kinds share the one instance.
    if (!sdk)
        sdk = std::make_shared<ads::HouseAdSdk>(*this);
    return *sdk;
}

void AdManager::OnStart() {
    // The empty callback is enough because requests need not wait for initialisation to complete.
    Sdk().Initialize([] {});
    if (!rewardedAdUnitId.empty())
        StartRoutine(CO_RewardedLoop());
    // The ad-free flag stops interstitials only; the rewarded loop above has already started
    // regardless.
    if (AdFreeUser)
        engine().log().Log("AdManager: ad-free user; no interstitials are requested");
    else if (!interstitialUnitId.empty())
        StartRoutine(CO_InterstitialLoop());
}

engine::Routine AdManager::CO_InterstitialLoop() {
    // Requested before the loop so that the first advertisement does not wait out a whole
    // interval.
    RequestInterstitial();
    for (;;) {
        co_await _interstitialInterval;
        // With 2 queued another is requested; with 3 this turn is skipped. Advertisements still
        // loading are not counted, so slow loads can take the queue past 3.
        if (interstitialAdQue.size() <= kRequestWhileQueued)
            RequestInterstitial();
    }
}

engine::Routine AdManager::CO_RewardedLoop() {
    RequestRewarded();
    for (;;) {
        co_await _rewardedInterval;
        if (rewardedAdQue.size() <= kRequestWhileQueued)
            RequestRewarded();
    }
}

void AdManager::RequestInterstitial() {
    std::shared_ptr<ads::InterstitialAd> ad = Sdk().CreateInterstitial(interstitialUnitId);
    // Nothing is queued or retried here; the loop asks again after a later wait.
    if (!ad) {
        engine().log().Log("AdManager: the advertising SDK made no interstitial for '" +
                           interstitialUnitId + "'");
        return;
    }
    interstitialAd = ad;
    ad->OnAdLoaded.AddListener(Bind(this, &AdManager::HandleInterstitialAdOnAdLoaded));
    ad->OnAdFailedToLoad.AddListener(Bind(this, &AdManager::HandleInterstitialAdOnAdFailedToLoad));
    ad->OnAdOpening.AddListener(Bind(this, &AdManager::HandleInterstitialAdOnAdOpened));
    ad->OnAdClosed.AddListener(Bind(this, &AdManager::HandleInterstitialAdOnAdClosed));
    ad->OnAdLeavingApplication.AddListener(
        Bind(this, &AdManager::HandleInterstitialAdOnAdLeavingApplication));
    // Loading comes after the listeners are added because an SDK may raise an event inside this
    // call, as the house layer does when it has no host.
    ad->LoadAd(ads::AdRequest{{kKeyword}, {}});
}

void AdManager::RequestRewarded() {
    std::shared_ptr<ads::RewardedAd> ad = Sdk().CreateRewarded(rewardedAdUnitId);
    if (!ad) {
        engine().log().Log("AdManager: the advertising SDK made no rewarded advertisement for '" +
                           rewardedAdUnitId + "'");
        return;
    }
    rewardedAd = ad;
    ad->OnAdLoaded.AddListener(Bind(this, &AdManager::HandleRewardedAdLoaded));
    ad->OnAdOpening.AddListener(Bind(this, &AdManager::HandleRewardedAdOpening));
    ad->OnUserEarnedReward.AddListener(Bind(this, &AdManager::HandleUserEarnedReward));
    ad->OnAdClosed.AddListener(Bind(this, &AdManager::HandleRewardedAdClosed));
    ad->OnAdFailedToLoad.AddListener(Bind(this, &AdManager::HandleRewardedAdFailedToLoad));
    ad->OnAdFailedToShow.AddListener(Bind(this, &AdManager::HandleRewardedAdFailedToShow));
    ad->LoadAd(ads::AdRequest{{kKeyword}, {{"max_ad_content_rating", "T"}}});
}

bool AdManager::IsAdAvailable_Interstitial() const {
    // Only the front is checked, since that is the one the show method takes.
    return !interstitialAdQue.empty() && interstitialAdQue.front()->IsLoaded();
}

bool AdManager::IsAdAvailable_Rewarded() const {
    return !rewardedAdQue.empty() && rewardedAdQue.front()->IsLoaded();
}

void AdManager::ShowAd_Interstitial() {
    if (interstitialAdQue.empty()) {
        engine().log().Log("AdManager: no interstitial is queued to show");
        return;
    }
    // The local copy keeps the advertisement alive once the queue lets go of it, and it leaves the
    // queue before Show so that it cannot be shown twice.
    std::shared_ptr<ads::InterstitialAd> ad = interstitialAdQue.front();
    interstitialAdQue.pop_front();
    ad->Show();
}

void AdManager::ShowAd_Rewarded() {
    if (rewardedAdQue.empty()) {
        engine().log().Log("AdManager: no rewarded advertisement is queued to show");
        return;
    }
    std::shared_ptr<ads::RewardedAd> ad = rewardedAdQue.front();
    rewardedAdQue.pop_front();
    ad->Show();
}

void AdManager::CountRoom() {
    if (gameCounter < INT_MAX) // a counter at its end stays there instead of overflowing
        ++gameCounter;
    // The zero test comes first because it guards the remainder. With N = 3, rooms 3, 6 and 9
    // qualify, as the counter has already been raised for this room.
    if (showAdEveryNthGame != 0 && gameCounter % showAdEveryNthGame == 0 &&
        IsAdAvailable_Interstitial())
        ShowAd_Interstitial();
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused)
        return;
    // One return clears at most one flag, the reward first; if both are set, the interstitial's
    // waits for the next return.
    if (isEligibleForReward)
        isEligibleForReward = false;
    else if (comingFromInterstitial)
        comingFromInterstitial = false;
}

// The advertisement that loaded joins the queue. When a load outlasts the wait between
// requests, the latest request is a newer one that has not loaded, and queueing that instead
// would leave an unshowable advertisement at the front.
void AdManager::HandleInterstitialAdOnAdLoaded(ads::InterstitialAd& ad) {
    // shared_from_this joins the existing ownership; a new shared_ptr made from the reference
    // would delete the advertisement a second time.
    interstitialAdQue.push_back(ad.shared_from_this());
}

void AdManager::HandleInterstitialAdOnAdFailedToLoad(ads::InterstitialAd&,
                                                     const std::string& message) {
    engine().log().Log(kFailedToLoad + message);
}

void AdManager::HandleInterstitialAdOnAdOpened(ads::InterstitialAd&) {}

// The one that closed goes; `interstitialAd` may be a newer one still waiting in the queue.
void AdManager::HandleInterstitialAdOnAdClosed(ads::InterstitialAd& ad) {
    comingFromInterstitial = true;
    ad.Destroy();
}

void AdManager::HandleInterstitialAdOnAdLeavingApplication(ads::InterstitialAd&) {}

void AdManager::HandleRewardedAdLoaded(ads::RewardedAd& ad) {
    rewardedAdQue.push_back(ad.shared_from_this());
}

void AdManager::HandleUserEarnedReward(ads::RewardedAd&, const ads::Reward&) {
    isEligibleForReward = true;
}

void AdManager::HandleRewardedAdFailedToLoad(ads::RewardedAd&, const std::string&) {}
void AdManager::HandleRewardedAdOpening(ads::RewardedAd&) {}
void AdManager::HandleRewardedAdClosed(ads::RewardedAd&) {}
void AdManager::HandleRewardedAdFailedToShow(ads::RewardedAd&, const std::string&) {}

void AdManager::Register(engine::Registry& r) {
    // The strings are the names scenes use, so a member can be renamed here only if its string
    // stays the same.
    r.Component<AdManager>("AdManager")
        .Field("interstitialUnitId", &AdManager::interstitialUnitId)
        .Field("rewardedAdUnitId", &AdManager::rewardedAdUnitId)
        .Field("showAdEveryNthGame", &AdManager::showAdEveryNthGame)
        .Field("gameCounter", &AdManager::gameCounter)
        .Field("bonusAmount", &AdManager::bonusAmount)
        .Field("AdFreeUser", &AdManager::AdFreeUser)
        .Method("ShowAd_Rewarded", &AdManager::ShowAd_Rewarded);
}
