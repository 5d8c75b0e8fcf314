#pragma once
// A rewarded advertisement of the house-ad layer: a viewer who closes it has earned the
// reward.
#include "ads/HouseAd.h"

namespace ads {

class HouseRewardedAd : public HouseAd<RewardedAd> {
  public:
    HouseRewardedAd(std::shared_ptr<HouseAdContext> context, std::string unitId);

    static constexpr const char* kTitle = "House advertisement (rewarded)";
    static constexpr const char* kRewardType = "house";

  private:
    void ShowRefused(engine::Component* host, const std::string& why) override;
    void Closing() override;
};

} // namespace ads
