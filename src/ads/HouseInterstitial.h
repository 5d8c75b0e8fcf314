#pragma once
// An interstitial of the house-ad layer.
#include "ads/HouseAd.h"

namespace ads {

class HouseInterstitial : public HouseAd<InterstitialAd> {
  public:
    HouseInterstitial(std::shared_ptr<HouseAdContext> context, std::string unitId);

    static constexpr const char* kTitle = "House advertisement";

  private:
    // The interstitial interface has no failed-to-show event: the log says it.
    void ShowRefused(engine::Component* host, const std::string& why) override;
};

} // namespace ads
