#pragma once
// The calls and events the game uses of a mobile advertising SDK. The local house-ad layer
// implements them; a real SDK plugs in behind the same calls with an adapter of its own.
//
// Events are raised on the main thread, between frames or inside one, never during a call
// that the game is making on the same object's queue: an adapter for an SDK that reports on
// another thread queues its events and raises them from the frame.
#include "engine/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads {

// What a load asks for: keywords and extra key-value pairs for the SDK.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// A full-screen advertisement shown between rooms.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once it can be shown; false again once shown or destroyed.
    virtual bool IsLoaded() const = 0;
    // Covers the game until it closes.
    virtual void Show() = 0;
    // Releases it; it raises nothing afterwards.
    virtual void Destroy() = 0;

    // Each event names the advertisement that raised it.
    engine::Event<InterstitialAd&> OnAdLoaded;
    engine::Event<InterstitialAd&, const std::string&> OnAdFailedToLoad; // the SDK's message
    engine::Event<InterstitialAd&> OnAdOpening;
    engine::Event<InterstitialAd&> OnAdClosed;
    engine::Event<InterstitialAd&> OnAdLeavingApplication;
};

// An advertisement the viewer watches for a reward.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
  public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    engine::Event<RewardedAd&> OnAdLoaded;
    engine::Event<RewardedAd&> OnAdOpening;
    engine::Event<RewardedAd&, const Reward&> OnUserEarnedReward;
    engine::Event<RewardedAd&> OnAdClosed;
    engine::Event<RewardedAd&, const std::string&> OnAdFailedToLoad;
    engine::Event<RewardedAd&, const std::string&> OnAdFailedToShow;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    // Requests may be made at once, without waiting for `onComplete`.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

} // namespace ads
