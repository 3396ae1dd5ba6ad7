#include "platform/WorkerPool.h"

#include "platform/Host.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
    // Without threads (a browser page) the pool has none and its work runs where it is handed in.
    const unsigned count = Host::kThreads ? std::max(1u, threads) : 0u;
    for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool;
    return pool;
}

unsigned WorkerPool::CoreCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void WorkerPool::Push(std::function<void()> work) {
    if (_threads.empty()) {
        work();
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

bool WorkerPool::RunOne() {
    std::function<void()> work;
    {
        const std::lock_guard lock(_mutex);
        if (_queue.empty()) return false;
        work = std::move(_queue.front());
        _queue.pop_front();
    }
    work();
    return true;
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Work handed in before the end is still done.
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        work();
    }
}

void WorkerPool::ForEach(size_t count, const std::function<void(size_t)>& body) {
    if (count == 0) return;
    // Items are claimed one at a time; a helper that starts after the last is claimed has nothing to do,
    // and the caller only waits for items others have claimed and are running.
    struct Progress {
        std::atomic<size_t> next{0};
        size_t done = 0;
        std::mutex mutex;
        std::condition_variable finished;
    };
    auto state = std::make_shared<Progress>();
    // The body is held by reference: every item is done before this returns, and a helper that starts
    // later claims none and touches nothing but the shared state.
    const auto claim = [state, count, work = &body] {
        for (size_t i; (i = state->next.fetch_add(1)) < count;) {
            (*work)(i);
            const std::lock_guard lock(state->mutex);
            if (++state->done == count) state->finished.notify_all();
        }
    };
    for (size_t h = 0; h < std::min<size_t>(count - 1, _threads.size()); ++h) Push(claim);
    claim();
    std::unique_lock lock(state->mutex);
    state->finished.wait(lock, [&] { return state->done == count; });
}

} // namespace engine
