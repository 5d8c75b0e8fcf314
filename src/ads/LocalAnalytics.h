#pragma once
// The analytics layer of these machines: records in the debug log that it started and sends
// nothing anywhere.
#include "ads/AnalyticsSdk.h"

namespace engine {
class DebugLog;
}

namespace ads {

class LocalAnalytics : public AnalyticsSdk {
  public:
    explicit LocalAnalytics(engine::DebugLog& log) : log_(log) {}
    void Initialize() override;

    static constexpr const char* kStartedLine = "Analytics: started (local layer, nothing is sent)";

  private:
    engine::DebugLog& log_;
};

} // namespace ads
