/*
 * Drives coroutine tasks that suspend on a wait and go on once it is over. Start runs a task's
 * first step at once; RunFrame then asks IsReady about each unfinished task and resumes the ready
 * ones through Step. When a task ends, loses its owner or is stopped, Finish destroys its
 * coroutine immediately, but the entry stays in the list until Collect runs at the end of a
 * RunFrame.
 */
#include "platform/TaskScheduler.h"

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Tween.h"

#include <algorithm>

namespace engine {

// Time comparisons allow for the rounding of summed frame durations.
constexpr double kTimeEpsilon = 1e-7;

TaskScheduler::~TaskScheduler() {
    for (auto& t : _tasks)
        if (t->handle) t->handle.destroy();
}

TaskHandle TaskScheduler::Start(FrameTask task, Component& owner) {
    auto state = std::make_shared<TaskState>();
    state->handle = task.Release();
    state->owner = Ref<Component>(owner);
    if (!state->handle) {
        state->done = true;
        return TaskHandle(state);
    }
    state->handle.promise().state = state.get();
    _tasks.push_back(state);
    Step(*state);
    return TaskHandle(state);
}

bool TaskScheduler::IsReady(const TaskState& s) const {
    switch (s.wait) {
    case TaskWait::None:
        return true;
    case TaskWait::NextFrame:
        return _clock.frameCount() > s.waitFrame;
    case TaskWait::Seconds:
        // Ten steps of 0.1 summed as doubles give 0.9999999999999999, so without the epsilon a
        // wait of 1 s would take an eleventh frame.
        return _clock.frameCount() > s.waitFrame && _clock.time() + kTimeEpsilon >= s.resumeAt;
    case TaskWait::Task:
        return !s.awaited || s.awaited->done;
    case TaskWait::Tween:
        return !s.tween || s.tween->IsComplete();
    }
    return true;
}

void TaskScheduler::Step(TaskState& s) {
    s.wait = TaskWait::None;
    s.awaited.reset();
    s.tween.Reset();
    s.handle.resume();
    if (s.handle.done()) {
        Finish(s);
        return;
    }
    // Stamped after the step, so a NextFrame wait begun in frame 5 is ready from frame 6 on and
    // not in a later pass of frame 5.
    s.waitFrame = _clock.frameCount();
    s.resumeAt = _clock.time() + s.waitSeconds;
}

void TaskScheduler::Finish(TaskState& s) {
    if (s.done) return;
    s.done = true;
    if (s.handle) s.handle.destroy();
    // Cleared so that the destructor does not destroy the coroutine a second time.
    s.handle = {};
    _needsCollect = true;
}

void TaskScheduler::RunFrame() {
    bool resumed = true;
    // A task that ends can release its waiters in the same frame, hence the repeated passes.
    while (resumed) {
        resumed = false;
        for (size_t i = 0; i < _tasks.size(); ++i) {
            // Held by value and reached by index, because a step may call Start, whose push_back
            // can reallocate the list.
            const std::shared_ptr<TaskState> s = _tasks[i];
            if (s->done) continue;
            if (!s->owner) {
                Finish(*s);
                resumed = true;
                continue;
            }
            if (!IsReady(*s)) continue;
            Step(*s);
            resumed = true;
        }
    }
    Collect();
}

void TaskScheduler::StopOwnedBy(const Component& owner) {
    for (auto& s : _tasks)
        if (!s->done && s->owner.Refers(owner)) Finish(*s);
}

void TaskScheduler::Collect() {
    if (!_needsCollect) return;
    std::erase_if(_tasks, [](const auto& s) { return s->done; });
    _needsCollect = false;
}

} // namespace engine
