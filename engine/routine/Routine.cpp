/*
 * Each co_await in a routine passes through here, where the wait is written into the routine's
 * promise and the routine suspends. The scheduler then copies kind, frame and deadline into its
 * entry and tests them in later walks. Awaiting another routine hands it to the parent's scheduler
 * instead.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

// On return the coroutine reaches its final suspend and counts as done, so a parent awaiting it
// resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    // Nothing may throw across a frame: the routine ends here and the error is logged.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine stopped by an unknown exception");
    }
}

// Waiting 0.5 at game time 10.0 sets `until` to 10.5. The recorded frame must also have passed, so
// a zero wait still lasts until the next frame.
Routine::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    frame = Time::frameCount();
    until = Time::timeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    frame = Time::frameCount();
    until = Time::unscaledTimeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Time::frameCount();
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedUpdate;
    frame = Time::frameCount();
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Time::frameCount();
    return {};
}

// The predicate stays in the promise and is first tested in a later frame, even if already true.
// An empty one never resumes the routine.
Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    frame = Time::frameCount();
    predicate = std::move(w.predicate);
    return {};
}

Routine::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    frame = Time::frameCount();
    predicate = std::move(w.predicate);
    return {};
}

bool Routine::ChildAwaiter::await_suspend(handle_type parent) {
    // A child runs in its parent's scheduler.
    RoutineScheduler* scheduler = parent.promise().scheduler;
    // Without a scheduler the child is dropped unrun and the parent goes on at once.
    if (scheduler == nullptr) {
        child.destroy();
        return false;
    }
    parent.promise().wait = WaitKind::Child;
    return scheduler->StartChild(child, parent);
}

}  // namespace engine
