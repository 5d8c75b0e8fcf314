/*
 * Points the common HouseAd code at the rewarded counters of the shared context and reports
 * refusals and rewards through events.
 */
#include "ads/HouseRewardedAd.h"

namespace ads {

HouseRewardedAd::HouseRewardedAd(std::shared_ptr<HouseAdContext> context, std::string unitId)
    : HouseAd(std::move(context), std::move(unitId), kTitle, &HouseAdContext::rewardedLoads,
              &HouseAdContext::lastRewardedRequest) {}

void HouseRewardedAd::ShowRefused(engine::Component*, const std::string& why) {
    OnAdFailedToShow.Invoke(*this, why);
}

// The reward is a fixed single unit of `kRewardType`.
void HouseRewardedAd::Closing() {
    OnUserEarnedReward.Invoke(*this, Reward{kRewardType, 1});
}

} // namespace ads
