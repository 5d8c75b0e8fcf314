#pragma once
// A rewarded advertisement of the house-ad layer: loads like the house interstitial, and a
// viewer who closes it has earned the reward.
#include "ads/AdSdk.h"
#include "ads/HouseAdContext.h"

namespace ads {

class HouseAdPanel;

class HouseRewardedAd : public RewardedAd {
  public:
    HouseRewardedAd(std::shared_ptr<HouseAdContext> context, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Destroy() override;

    bool destroyed() const { return state_ == State::Destroyed; }
    const std::string& unitId() const { return unitId_; }
    HouseAdPanel* panel() const;

    static constexpr const char* kTitle = "House advertisement (rewarded)";
    static constexpr const char* kRewardType = "house";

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
