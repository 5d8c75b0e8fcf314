/*
 * Writes one start line to the debug log it was given.
 */
#include "ads/LocalAnalytics.h"

#include "engine/DebugLog.h"

namespace ads {

void LocalAnalytics::Initialize() {
    log_.Log(kStartedLine);
}

} // namespace ads
