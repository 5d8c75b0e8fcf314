#include "ads/HouseRewardedAd.h"

#include "ads/HouseAdPanel.h"
#include "engine/Engine.h"

namespace ads {

HouseRewardedAd::HouseRewardedAd(std::shared_ptr<HouseAdContext> context, std::string unitId)
    : context_(std::move(context)), unitId_(std::move(unitId)) {}

HouseAdPanel* HouseRewardedAd::panel() const {
    return panel_.get();
}

void HouseRewardedAd::LoadAd(const AdRequest& request) {
    if (state_ != State::Idle)
        return; // a load under way or done is not asked for again
    ++context_->rewardedLoads;
    context_->lastRewardedRequest = request;
    state_ = State::Loading;
    // The load keeps the advertisement alive, as a network's SDK does while it loads.
    std::shared_ptr<RewardedAd> self = shared_from_this();
    const bool timed = context_->After(context_->settings.loadSeconds, [self] {
        static_cast<HouseRewardedAd&>(*self).FinishLoad();
    });
    if (!timed) {
        state_ = State::Idle;
        auto keep = shared_from_this();
        OnAdFailedToLoad.Invoke(*this, "the house-ad layer has no host to run on");
    }
}

void HouseRewardedAd::FinishLoad() {
    if (state_ != State::Loading)
        return;
    auto keep = shared_from_this(); // a handler may drop the last owner
    const std::string failure = context_->settings.failMessage;
    if (!failure.empty()) {
        state_ = State::Idle;
        OnAdFailedToLoad.Invoke(*this, failure);
        return;
    }
    state_ = State::Loaded;
    OnAdLoaded.Invoke(*this);
}

void HouseRewardedAd::Show() {
    auto keep = shared_from_this();
    engine::Component* host = context_->host.get();
    if (state_ != State::Loaded || !host) {
        OnAdFailedToShow.Invoke(*this, state_ == State::Loaded ? "the house-ad layer has no host"
                                                               : "the advertisement is not loaded");
        return;
    }
    state_ = State::Showing;
    panel_ = HouseAdPanel::Open(host->engine(), &host->gameObject(), kTitle, context_->settings,
                                [keep] { static_cast<HouseRewardedAd&>(*keep).PanelClosed(); });
    OnAdOpening.Invoke(*this);
}

void HouseRewardedAd::PanelClosed() {
    if (state_ != State::Showing)
        return;
    state_ = State::Closed;
    auto keep = shared_from_this();
    OnUserEarnedReward.Invoke(*this, Reward{kRewardType, 1});
    OnAdClosed.Invoke(*this);
}

void HouseRewardedAd::Destroy() {
    state_ = State::Destroyed;
    if (panel_)
        panel_->Dismiss();
}

} // namespace ads
