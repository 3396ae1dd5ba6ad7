/*
 * Puts pools of one to seven threads through the promises their callers rely on: results come back
 * through futures, ForEach visits each index once, nested waits finish, and ending a pool
 * completes its work. Each test builds its own pool, and the first also reads the shared one. Work
 * goes in through Submit and its result is taken with Await on the same pool.
 */
#include "platform/WorkerPool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

using engine::WorkerPool;

TEST(WorkerPool, HasAThreadPerCoreAndHandsBackWhatItsWorkReturns) {
    EXPECT_EQ(WorkerPool::Shared().threadCount(), WorkerPool::CoreCount());
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    EXPECT_EQ(WorkerPool::CoreCount(), std::max(1u, std::thread::hardware_concurrency()));
    WorkerPool pool(3);
    EXPECT_EQ(pool.threadCount(), 3u);
    std::vector<std::future<int>> squares;
    for (int i = 0; i < 50; ++i) squares.push_back(pool.Submit([i] { return i * i; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pool.Await(squares[i]), i * i);
}

TEST(WorkerPool, ForEachRunsEveryItemOnceOnThePoolAndTheCaller) {
    for (const unsigned threads : {1u, 2u, 7u}) {
        WorkerPool pool(threads);
        for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{100}}) {
            // Atomic, since several threads may count at once.
            std::vector<std::atomic<int>> runs(count);
            pool.ForEach(count, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, item " << i;
        }
    }
}

// Pictures are painted by tasks that wait for other tasks (their layers, their bands); with every thread
// of the pool waiting, the waits themselves must get the work done, or the game would hang at start-up.
TEST(WorkerPool, TasksThatWaitForTasksFinishEvenWhenEveryThreadWaits) {
    for (const unsigned threads : {1u, 2u}) {
        WorkerPool pool(threads);
        std::vector<std::future<int>> outer;
        for (int t = 0; t < 4; ++t)
            outer.push_back(pool.Submit([&pool] {
                std::vector<std::future<int>> inner;
                for (int i = 0; i < 8; ++i) inner.push_back(pool.Submit([i] { return i; }));
                int sum = 0;
                for (auto& f : inner) sum += pool.Await(f);
                std::atomic<int> items{0};
                pool.ForEach(16, [&](size_t) { ++items; });
                return sum + items;
            }));
        // Each outer task adds 0 + 1 + ... + 7 = 28 from its inner tasks to 16 from ForEach.
        for (auto& f : outer) EXPECT_EQ(pool.Await(f), 28 + 16) << threads << " threads";
    }
}

TEST(WorkerPool, WorkHandedInBeforeThePoolEndsIsDone) {
    std::atomic<int> done{0};
    {
        // One thread and 20 sleeps leave work queued when the block ends, so the destructor has to
        // finish it.
        WorkerPool pool(1);
        for (int i = 0; i < 20; ++i)
            (void)pool.Submit([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
            });
    }
    EXPECT_EQ(done, 20);
}
