#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// A fixed set of threads, one per core, for the work that runs beside the frame: painting pictures,
// decoding sounds. Nothing else starts a thread. Work is taken in the order it was handed in.
//
// A task may hand in more work and wait for it: `ForEach` works through its own items on the calling
// thread too, and `Await` runs waiting work while it waits, so a pool whose every thread waits still
// gets on. One pool serves the whole process (`Shared`), made on first use, so a process forked before
// any use (the level analysis) makes its own.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads = CoreCount());
    // Finishes the work handed in, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static WorkerPool& Shared();
    static unsigned CoreCount();

    unsigned threadCount() const { return static_cast<unsigned>(_threads.size()); }

    // Runs `work` on one of the pool's threads.
    template <class F> std::future<std::invoke_result_t<F>> Submit(F work) {
        using Result = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        Push([task] { (*task)(); });
        return result;
    }

    // Runs body(0) to body(count - 1) side by side, on the pool and the calling thread; returns when
    // every one has run.
    void ForEach(size_t count, const std::function<void(size_t)>& body);

    // The result of `pending` (a std::future or std::shared_future), running waiting work meanwhile.
    template <class Future> decltype(auto) Await(Future& pending) {
        while (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            if (!RunOne()) pending.wait();
        return pending.get();
    }

private:
    void Push(std::function<void()> work);
    // Runs one waiting piece of work on this thread; false when none waits.
    bool RunOne();
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace engine
