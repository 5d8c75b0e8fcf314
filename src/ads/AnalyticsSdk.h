#pragma once
// The one call the game makes of an analytics SDK. The local layer implements it; a real SDK
// plugs in behind the same call.
namespace ads {

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
};

} // namespace ads
