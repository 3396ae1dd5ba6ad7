/*
 * Carries waits from coroutines to the scheduler: each await_suspend notes in the waiter's
 * TaskState what it waits for and leaves the coroutine suspended. The promise's state pointer must
 * be set before a task first waits, as it is followed unchecked.
 */
#include "platform/FrameTask.h"

#include "platform/Log.h"
#include "platform/TaskScheduler.h"
#include "platform/Tween.h"

#include <exception>

namespace engine {

// Rethrows to learn the exception's type. Returning normally lets the coroutine reach its final
// suspend, so a failed task ends like a finished one.
void FrameTask::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("frame task failed: ") + e.what());
    } catch (...) {
        Log::Exception("frame task failed with an unknown exception");
    }
}

FrameTask& FrameTask::operator=(FrameTask&& other) noexcept {
    if (this != &other) {
        // The frame held so far would leak otherwise; emptying `other` below keeps the new one
        // from being destroyed twice.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (_handle) _handle.destroy();
}

void TaskHandle::await_suspend(FrameTask::Handle waiter) const noexcept {
    TaskState& state = *waiter.promise().state;
    state.wait = TaskWait::Task;
    state.awaited = _state;
}

void WaitForSeconds::await_suspend(FrameTask::Handle waiter) const noexcept {
    TaskState& state = *waiter.promise().state;
    state.wait = TaskWait::Seconds;
    state.waitSeconds = seconds;
}

void WaitForNextFrame::await_suspend(FrameTask::Handle waiter) const noexcept {
    TaskState& state = *waiter.promise().state;
    state.wait = TaskWait::NextFrame;
}

bool WaitForTween::await_ready() const noexcept {
    // A null tween counts as finished, so the task goes on without suspending.
    return !tween || tween->IsComplete();
}

void WaitForTween::await_suspend(FrameTask::Handle waiter) const noexcept {
    TaskState& state = *waiter.promise().state;
    state.wait = TaskWait::Tween;
    state.tween = tween;
}

} // namespace engine
