/*
 * Hands out house interstitials and rewarded ads built on one shared context, so the settings and
 * the load record are common to them.
 */
#include "ads/HouseAdSdk.h"

#include "ads/HouseInterstitial.h"
#include "ads/HouseRewardedAd.h"
#include "engine/Engine.h"

namespace ads {

HouseAdSdk::HouseAdSdk(engine::Component& host) {
    context_->host = &host;
}

void HouseAdSdk::Initialize(std::function<void()> onComplete) {
    // The host matters only for the log line; `onComplete` runs either way, before this method
    // returns.
    if (context_->host)
        context_->host->engine().log().Log(kStartedLine);
    if (onComplete)
        onComplete();
}

std::shared_ptr<InterstitialAd> HouseAdSdk::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<HouseInterstitial>(context_, unitId);
}

std::shared_ptr<RewardedAd> HouseAdSdk::CreateRewarded(const std::string& unitId) {
    return std::make_shared<HouseRewardedAd>(context_, unitId);
}

} // namespace ads
