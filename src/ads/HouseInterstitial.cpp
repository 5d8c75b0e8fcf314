/*
 * Points the common HouseAd code at the interstitial counters of the shared context and turns a
 * refused show into a log line.
 */
#include "ads/HouseInterstitial.h"

namespace ads {

HouseInterstitial::HouseInterstitial(std::shared_ptr<HouseAdContext> context, std::string unitId)
    : HouseAd(std::move(context), std::move(unitId), kTitle, &HouseAdContext::interstitialLoads,
              &HouseAdContext::lastInterstitialRequest) {}

// Without a host there is no engine to log through, so the refusal passes silently.
void HouseInterstitial::ShowRefused(engine::Component* host, const std::string& why) {
    if (host)
        host->engine().log().Log("House interstitial '" + unitId() + "': " + why +
                                 "; nothing is shown");
}

} // namespace ads
