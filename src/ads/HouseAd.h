#pragma once
// What the house interstitial and the house rewarded advertisement share: a load finishes or
// fails after the set delay, and showing opens a full-screen panel until the player closes
// it. `Ad` is the SDK interface served (InterstitialAd or RewardedAd); a kind adds what it
// does when it cannot show and when it closes.
#include "ads/AdSdk.h"
#include "ads/HouseAdContext.h"
#include "ads/HouseAdPanel.h"
#include "engine/Engine.h"

#include <memory>
#include <string>

namespace ads {

template <class Ad> class HouseAd : public Ad {
  public:
    // `loads` and `lastRequest` are the context's record for this kind.
    HouseAd(std::shared_ptr<HouseAdContext> context, std::string unitId, const char* title,
            int HouseAdContext::*loads, AdRequest HouseAdContext::*lastRequest)
        : context_(std::move(context)), unitId_(std::move(unitId)), title_(title), loads_(loads),
          lastRequest_(lastRequest) {}

    void LoadAd(const AdRequest& request) override {
        if (state_ != State::Idle)
            return; // a load under way or done is not asked for again
        ++((*context_).*loads_);
        (*context_).*lastRequest_ = request;
        state_ = State::Loading;
        // The load keeps the advertisement alive, as a network's SDK does while it loads.
        std::shared_ptr<Ad> self = this->shared_from_this();
        const bool timed = context_->After(context_->settings.loadSeconds,
                                           [self] { static_cast<HouseAd&>(*self).FinishLoad(); });
        if (!timed) {
            state_ = State::Idle;
            this->OnAdFailedToLoad.Invoke(*this, "the house-ad layer has no host to run on");
        }
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        std::shared_ptr<Ad> self = this->shared_from_this(); // a handler may drop the last owner
        engine::Component* host = context_->host.get();
        if (state_ != State::Loaded || !host) {
            ShowRefused(host, state_ == State::Loaded ? "the house-ad layer has no host"
                                                      : "the advertisement is not loaded");
            return;
        }
        state_ = State::Showing;
        panel_ = HouseAdPanel::Open(host->engine(), &host->gameObject(), title_, context_->settings,
                                    [self] { static_cast<HouseAd&>(*self).PanelClosed(); });
        this->OnAdOpening.Invoke(*this);
    }
    void Destroy() override {
        state_ = State::Destroyed;
        if (panel_)
            panel_->Dismiss();
    }

    bool destroyed() const { return state_ == State::Destroyed; }
    bool showing() const { return state_ == State::Showing; }
    const std::string& unitId() const { return unitId_; }
    // The open panel while it is shown, else null.
    HouseAdPanel* panel() const { return panel_.get(); }

  protected:
    // Show was called while it cannot show (not loaded, or the layer has no host).
    virtual void ShowRefused(engine::Component* host, const std::string& why) = 0;
    // The player closed it: before the closed event.
    virtual void Closing() {}

  private:
    enum class State { Idle, Loading, Loaded, Showing, Closed, Destroyed };

    void FinishLoad() {
        if (state_ != State::Loading)
            return;
        std::shared_ptr<Ad> keep = this->shared_from_this();
        const std::string failure = context_->settings.failMessage;
        if (!failure.empty()) {
            state_ = State::Idle;
            this->OnAdFailedToLoad.Invoke(*this, failure);
            return;
        }
        state_ = State::Loaded;
        this->OnAdLoaded.Invoke(*this);
    }
    void PanelClosed() {
        if (state_ != State::Showing)
            return;
        state_ = State::Closed;
        std::shared_ptr<Ad> keep = this->shared_from_this();
        Closing();
        this->OnAdClosed.Invoke(*this);
    }

    std::shared_ptr<HouseAdContext> context_;
    std::string unitId_;
    const char* title_;
    int HouseAdContext::*loads_;
    AdRequest HouseAdContext::*lastRequest_;
    State state_ = State::Idle;
    engine::Ref<HouseAdPanel> panel_;
};

} // namespace ads
