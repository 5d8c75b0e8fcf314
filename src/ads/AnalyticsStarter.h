#pragma once
// Starts the analytics SDK one second of game time after its scene starts.
#include "ads/AnalyticsSdk.h"
#include "engine/Component.h"

#include <memory>

namespace engine {
class Registry;
}

class AnalyticsStarter : public engine::Component {
  public:
    // Declares the type for scenes.
    static void Register(engine::Registry& r);

    // The SDK behind the call: set it before the scene starts, or the local analytics layer
    // is used.
    std::shared_ptr<ads::AnalyticsSdk> sdk;

    void OnStart() override;
    engine::Routine InitAnalytics();

  private:
    const engine::Wait _delay{1.0f};
};
