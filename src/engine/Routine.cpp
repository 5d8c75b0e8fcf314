/*
 * Suspending on a wait only records in the coroutine's promise what it waits for and the clock
 * reading that goes with it; the promise's engine must be set by then.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Scaled;
    p.until = p.engine->clock().time + seconds;
}

void WaitReal::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Real;
    p.until = p.engine->clock().realTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Frame;
    p.frame = p.engine->clock().frameCount;
}

} // namespace engine
