#include "ads/HouseInterstitial.h"

#include "ads/HouseAdPanel.h"
#include "engine/Engine.h"

namespace ads {

HouseInterstitial::HouseInterstitial(std::shared_ptr<HouseAdContext> context, std::string unitId)
    : context_(std::move(context)), unitId_(std::move(unitId)) {}

HouseAdPanel* HouseInterstitial::panel() const {
    return panel_.get();
}

void HouseInterstitial::LoadAd(const AdRequest& request) {
    if (state_ != State::Idle)
        return; // a load under way or done is not asked for again
    ++context_->interstitialLoads;
    context_->lastInterstitialRequest = request;
    state_ = State::Loading;
    // The load keeps the advertisement alive, as a network's SDK does while it loads.
    std::shared_ptr<InterstitialAd> self = shared_from_this();
    const bool timed = context_->After(context_->settings.loadSeconds, [self] {
        static_cast<HouseInterstitial&>(*self).FinishLoad();
    });
    if (!timed) {
        state_ = State::Idle;
        auto keep = shared_from_this();
        OnAdFailedToLoad.Invoke(*this, "the house-ad layer has no host to run on");
    }
}

void HouseInterstitial::FinishLoad() {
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

void HouseInterstitial::Show() {
    engine::Component* host = context_->host.get();
    if (state_ != State::Loaded || !host) {
        if (host)
            host->engine().log().Log("House interstitial '" + unitId_ +
                                     "': shown before it loaded; nothing is shown");
        return;
    }
    state_ = State::Showing;
    auto self = shared_from_this();
    panel_ = HouseAdPanel::Open(host->engine(), &host->gameObject(), kTitle, context_->settings,
                                [self] { static_cast<HouseInterstitial&>(*self).PanelClosed(); });
    OnAdOpening.Invoke(*this);
}

void HouseInterstitial::PanelClosed() {
    if (state_ != State::Showing)
        return;
    state_ = State::Closed;
    auto keep = shared_from_this();
    OnAdClosed.Invoke(*this);
}

void HouseInterstitial::Destroy() {
    state_ = State::Destroyed;
    if (panel_)
        panel_->Dismiss();
}

} // namespace ads
