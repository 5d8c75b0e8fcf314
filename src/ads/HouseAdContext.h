#pragma once
// What the house-ad layer and its advertisements share: the settings that tests and tools
// change, the component whose routines carry the timers and under whose object the panels
// open, and a record of the loads asked for.
#include "ads/AdSdk.h"
#include "engine/Component.h"

#include <functional>

namespace ads {

struct HouseAdSettings {
    float loadSeconds = 2;        // real seconds from a load to its loaded or failed event
    std::string failMessage;      // when set, every load fails with this message
    float closeButtonSeconds = 1; // the close button appears after this many real seconds
    float closeAfterSeconds = 0;  // above 0: a shown advertisement closes by itself then
};

struct HouseAdContext {
    engine::Ref<engine::Component> host;
    HouseAdSettings settings;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    AdRequest lastInterstitialRequest;
    AdRequest lastRewardedRequest;

    // Runs `then` after `seconds` of real time as a routine of the host; false when the host
    // is gone, and then nothing runs.
    bool After(float seconds, std::function<void()> then);
};

} // namespace ads
