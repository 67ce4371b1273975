#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the engine thread: the one entry point of the engine that
// other threads (the Java side, loader threads) may call. Tasks run in the
// order they were queued, each exactly once, when the main loop calls
// runPending() at the start of a frame. A task queued while runPending() is
// running waits for the next frame, so a task that queues itself cannot
// starve the frame.
class TaskQueue {
public:
    // The queue the director's main loop runs.
    static TaskQueue& engineThread();

    // Any thread.
    void runOnEngineThread(std::function<void()> task);
    // Engine thread only. Returns how many tasks ran.
    std::size_t runPending();
    // Drops queued tasks unrun (a fresh start for tests).
    void clear();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

// TaskQueue::engineThread().runOnEngineThread(task).
void runOnEngineThread(std::function<void()> task);

} // namespace engine
