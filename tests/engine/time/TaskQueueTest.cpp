/*
 * Queues tasks from other threads and from running tasks, then drains them with runPending on the
 * test's own thread, which stands for the engine thread. The counts that runPending and
 * pendingCount return show which call ran a task.
 */
#include "engine/time/TaskQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(TaskQueueTest, TasksFromManyThreadsRunOnceEachInTheirThreadsOrder) {
    TaskQueue queue;
    constexpr int kThreads = 8;
    constexpr int kTasksPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // t is captured by value because the loop goes on changing it. seen needs no lock: the
            // tasks that write to it run inside runPending, on the test's thread.
            for (int i = 0; i < kTasksPerThread; ++i) queue.runOnEngineThread([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Frames keep running while the threads queue.
    std::size_t ran = 0;
    // Ends once all 4000 tasks have run, so a lost task would show as a test that hangs.
    while (ran < static_cast<std::size_t>(kThreads * kTasksPerThread)) {
        ran += queue.runPending();
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(queue.runPending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksPerThread)) << t;
        for (int i = 0; i < kTasksPerThread; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
}

TEST(TaskQueueTest, TaskQueuedWhileRunningWaitsForTheNextFrame) {
    TaskQueue queue;
    std::vector<std::string> order;
    queue.runOnEngineThread([&] {
        order.push_back("first");
        // Left for the next call, so a task that keeps queueing itself cannot hold one runPending
        // call forever.
        queue.runOnEngineThread([&] { order.push_back("queued by first"); });
    });
    queue.runOnEngineThread([&] { order.push_back("second"); });
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_THAT(order, ElementsAre("first", "second"));
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_THAT(order, ElementsAre("first", "second", "queued by first"));
}

TEST(TaskQueueTest, EmptyTasksAreIgnoredAndClearDropsTheRest) {
    TaskQueue queue;
    int runs = 0;
    queue.runOnEngineThread(nullptr);
    queue.runOnEngineThread([&] { ++runs; });
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.clear();
    EXPECT_EQ(queue.runPending(), 0u);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace engine
