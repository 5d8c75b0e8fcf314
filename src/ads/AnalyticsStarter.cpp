/*
 * Waits out a delay in a routine, then initialises the analytics SDK, creating the local layer
 * only if none is set by then.
 */
#include "ads/AnalyticsStarter.h"
#include "engine/Registry.h"

#include "ads/LocalAnalytics.h"
#include "engine/Engine.h"

void AnalyticsStarter::OnStart() {
    StartRoutine(InitAnalytics());
}

engine::Routine AnalyticsStarter::InitAnalytics() {
    co_await _delay;
    if (!sdk)
        sdk = std::make_shared<ads::LocalAnalytics>(engine().log());
    sdk->Initialize();
}

void AnalyticsStarter::Register(engine::Registry& r) {
    r.Component<AnalyticsStarter>("AnalyticsStarter");
}
