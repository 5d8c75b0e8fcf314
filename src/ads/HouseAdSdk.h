#pragma once
// The advertising layer of these machines: it serves the game's own house advertisements,
// loaded after a set delay (or failing with a set message) and shown as a full-screen panel.
// Nothing is fetched and nothing leaves the machine.
#include "ads/AdSdk.h"
#include "ads/HouseAdContext.h"

namespace ads {

class HouseAdSdk : public AdSdk {
  public:
    // Timers run as routines of `host`, and panels open under its object, so all of it ends
    // with the host.
    explicit HouseAdSdk(engine::Component& host);

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    // Read at each load and show, so a change applies from the next one.
    HouseAdSettings& settings() { return context_->settings; }
    const HouseAdContext& record() const { return *context_; }

    static constexpr const char* kStartedLine =
        "Ads: local house-ad layer started (house advertisements only, nothing is sent)";

  private:
    std::shared_ptr<HouseAdContext> context_ = std::make_shared<HouseAdContext>();
};

} // namespace ads
