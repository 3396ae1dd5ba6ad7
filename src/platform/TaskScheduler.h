#pragma once

#include "platform/FrameTask.h"

#include <memory>
#include <vector>

namespace engine {

class Clock;

// Runs frame tasks: the first step inside Start, later steps in the frame's task phase.
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : _clock(clock) {}
    ~TaskScheduler();

    TaskHandle Start(FrameTask task, Component& owner);
    // Resumes every task whose wait is over; a task waiting on another resumes in the frame that one ends.
    void RunFrame();
    void StopOwnedBy(const Component& owner);
    size_t count() const { return _tasks.size(); }

    const Clock& clock() const { return _clock; }

private:
    bool IsReady(const TaskState& state) const;
    void Step(TaskState& state);
    void Finish(TaskState& state);
    void Collect();

    const Clock& _clock;
    std::vector<std::shared_ptr<TaskState>> _tasks;
    bool _needsCollect = false;
};

} // namespace engine
