#pragma once

#include "platform/Coroutine.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {

class Component;
class TaskScheduler;
class Tween;
struct TaskState;

// A routine that runs across frames. Waiting is a co_await on one of the awaitables below. Await a
// named awaitable that holds a reference (a TaskHandle, a WaitForTween), not a temporary: GCC 12
// destroys such temporaries in a co_await expression more than once.
class FrameTask {
public:
    struct promise_type {
        TaskState* state = nullptr;
        FrameTask get_return_object() {
            return FrameTask(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle handle) : _handle(handle) {}
    FrameTask(FrameTask&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    FrameTask& operator=(FrameTask&& other) noexcept;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask();

    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

enum class TaskWait { None, Seconds, NextFrame, Task, Tween };

// A wait says what it waits for; the scheduler, which owns the clock, stamps when it began.
struct TaskState {
    FrameTask::Handle handle;
    Ref<Component> owner;
    TaskWait wait = TaskWait::None;
    float waitSeconds = 0;
    double resumeAt = 0;
    int64_t waitFrame = 0;
    std::shared_ptr<TaskState> awaited;
    Ref<Tween> tween;
    bool done = false;
};

// The started task; co_await it to wait for its end.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : _state(std::move(state)) {}
    bool IsDone() const { return !_state || _state->done; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(FrameTask::Handle waiter) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TaskState> _state;
};

// Resumes in the first frame in which this much game time has passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the tween has completed or been killed.
struct WaitForTween {
    Ref<Tween> tween;
    bool await_ready() const noexcept;
    void await_suspend(FrameTask::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
