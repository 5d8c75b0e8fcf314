#pragma once
// An interstitial of the house-ad layer: a load finishes or fails after the set delay, and
// showing it opens a full-screen panel until the player closes it.
#include "ads/AdSdk.h"
#include "ads/HouseAdContext.h"

namespace ads {

class HouseAdPanel;

class HouseInterstitial : public InterstitialAd {
  public:
    HouseInterstitial(std::shared_ptr<HouseAdContext> context, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Destroy() override;

    bool destroyed() const { return state_ == State::Destroyed; }
    bool showing() const { return state_ == State::Showing; }
    const std::string& unitId() const { return unitId_; }
    // The open panel while it is shown, else null.
    HouseAdPanel* panel() const;

    static constexpr const char* kTitle = "House advertisement";

  private:
    enum class State { Idle, Loading, Loaded, Showing, Closed, Destroyed };
    void FinishLoad();
    void PanelClosed();

    std::shared_ptr<HouseAdContext> context_;
    std::string unitId_;
    State state_ = State::Idle;
    engine::Ref<HouseAdPanel> panel_;
};

} // namespace ads
