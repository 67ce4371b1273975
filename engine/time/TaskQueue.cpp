/*
 * Collects tasks under a mutex and runs them in batches, swapping the whole list out first so that
 * no task runs or is destroyed while the lock is held.
 */
#include "engine/time/TaskQueue.h"

#include <utility>

namespace engine {

TaskQueue& TaskQueue::engineThread() {
    // Initialised once even if several threads make the first call together.
    static TaskQueue queue;
    return queue;
}

void TaskQueue::runOnEngineThread(std::function<void()> task) {
    // An empty function would throw when runPending() called it.
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t TaskQueue::runPending() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(tasks_);
    }
    // Unlocked while running: tasks may queue more.
    for (auto& task : running) task();
    return running.size();
}

void TaskQueue::clear() {
    // Destroyed outside the lock: a captured object's destructor may queue.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
}

std::size_t TaskQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void runOnEngineThread(std::function<void()> task) { TaskQueue::engineThread().runOnEngineThread(std::move(task)); }

} // namespace engine
