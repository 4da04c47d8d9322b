/*
 * Records in the promise what a routine yielded: the kind of wait, the frame it began in and its
 * deadline, predicate or nested frame. These functions only suspend; judging when the wait is over
 * is left to whoever resumes the routine.
 */
#include "engine/async/Routine.h"

#include "engine/loop/Time.h"

namespace Engine {

// Call it before storing the new wait's data, since it clears the predicate and custom wait of the
// previous one.
void Routine::promise_type::Mark(WaitKind k) {
    kind = k;
    frame = Time::frameCount();
    predicate = nullptr;
    custom.reset();
}

std::suspend_always Routine::promise_type::yield_value(WaitForUpdate) {
    Mark(WaitKind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSeconds w) {
    Mark(WaitKind::Seconds);
    // An absolute deadline: 0.5 seconds yielded at game time 10.0 is due at 10.5.
    due = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSecondsRealtime w) {
    Mark(WaitKind::Realtime);
    due = Time::realtimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForEndOfFrame) {
    Mark(WaitKind::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitUntil w) {
    Mark(WaitKind::Until);
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitWhile w) {
    Mark(WaitKind::While);
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(std::shared_ptr<CustomWait> w) {
    Mark(WaitKind::Custom);
    custom = std::move(w);
    if (!custom) kind = WaitKind::Frame;  // a null wait is one frame
    return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine nested) {
    Mark(WaitKind::Nested);
    // Release keeps the parameter's destructor from destroying the nested frame; an empty Routine
    // becomes a one-frame wait.
    child = nested.Release();
    if (!child) kind = WaitKind::Frame;
    return {};
}

}  // namespace Engine
