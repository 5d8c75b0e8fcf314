/*
 * Runs a callback after a real-time wait as a routine of the host, refusing when there is no host.
 */
#include "ads/HouseAdContext.h"

namespace ads {

namespace {
engine::Routine AfterRealSeconds(float seconds, std::function<void()> then) {
    co_await engine::WaitReal{seconds};
    then();
}
} // namespace

bool HouseAdContext::After(float seconds, std::function<void()> then) {
    if (!host)
        return false;
    host->StartRoutine(AfterRealSeconds(seconds, std::move(then)));
    return true;
}

} // namespace ads
