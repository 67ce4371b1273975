/*
 * Runs per-frame updates and interval timers for targets, which are opaque pointers used only as
 * keys. Updates sit in a list sorted by priority and timers in one in scheduling order, each with
 * a map beside it for lookup. Unscheduling erases the map entry and marks the shared entry
 * removed, so the loops skip it, and the lists are swept only when no update is running. A frame
 * admits the waiting updates, runs the updates, then hands the timers to runTimer(), which counts
 * the scaled delta and fires. Pause flags are held per target and cover both kinds.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct UpdateEntry {
    void* target;
    int priority;
    // Taken from a counter that only grows, so it settles ties between equal priorities.
    uint64_t order;
    SchedulerCallback callback;
    bool removed = false;
};

struct Timer {
    void* target;
    std::string key;
    SchedulerCallback callback;
    float interval;
    unsigned repeat;
    float delay;
    // -1 until the first frame after scheduling: that frame's delta belongs
    // to time before the timer existed.
    float elapsed = -1.0f;
    unsigned timesExecuted = 0;
    bool useDelay;
    bool removed = false;

    bool runsForever() const { return repeat >= REPEAT_FOREVER; }
    // The first run is not a repeat: with repeat 2, the third run makes timesExecuted 3, which is
    // past 2, and ends the timer.
    bool exhausted() const { return !runsForever() && timesExecuted > repeat; }
};

bool runsBefore(const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->order < b->order;
}

} // namespace

// Entries are shared so one that a callback removes stays valid until the
// loop that is running it has moved on; removed entries are swept after the
// loop, new ones join at the next frame.
struct Scheduler::State {
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    std::vector<std::shared_ptr<UpdateEntry>> newUpdates;
    std::unordered_map<void*, std::shared_ptr<UpdateEntry>> updateByTarget;
    std::vector<std::shared_ptr<Timer>> timers;
    std::map<std::pair<void*, std::string>, std::shared_ptr<Timer>> timerByKey;
    // A target's pause state lives until everything of it is unscheduled.
    std::unordered_map<void*, bool> pausedByTarget;
    uint64_t nextOrder = 0;
    bool updating = false;
    bool needsSweep = false;

    bool isPaused(void* target) const {
        auto it = pausedByTarget.find(target);
        return it != pausedByTarget.end() && it->second;
    }
    // Keeps a pause state the target already has: scheduling with paused false does not wake a
    // paused target, and paused true does not stop a running one.
    void noteTarget(void* target, bool paused) { pausedByTarget.try_emplace(target, paused); }

    void removeUpdate(void* target) {
        auto it = updateByTarget.find(target);
        if (it == updateByTarget.end()) return;
        it->second->removed = true;
        updateByTarget.erase(it);
        sweepOrDefer();
    }
    void removeTimer(const std::shared_ptr<Timer>& timer) {
        if (timer->removed) return;
        timer->removed = true;
        // The reference passed in may be the map's own element, which this erase destroys, so
        // timer must not be used after it.
        timerByKey.erase({timer->target, timer->key});
        sweepOrDefer();
    }
    void sweepOrDefer() {
        needsSweep = true;
        // Erasing during update() would shift the entries its index loops are walking.
        if (!updating) sweep();
    }
    void sweep() {
        if (!needsSweep) return;
        std::erase_if(updates, [](const auto& e) { return e->removed; });
        std::erase_if(newUpdates, [](const auto& e) { return e->removed; });
        std::erase_if(timers, [](const auto& t) { return t->removed; });
        needsSweep = false;
    }
    void admitNewUpdates() {
        if (newUpdates.empty()) return;
        for (auto& entry : newUpdates) {
            // Inserting at the sorted place keeps the list ordered without a full sort: between
            // priorities 0 and 5, a new 3 goes in the middle.
            updates.insert(std::upper_bound(updates.begin(), updates.end(), entry, runsBefore), entry);
        }
        newUpdates.clear();
    }
    void runTimer(const std::shared_ptr<Timer>& timerPtr, float dt);
};

Scheduler::Scheduler() : state_(new State) {}

Scheduler::~Scheduler() { delete state_; }

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerCallback& update) {
    if (state_->updateByTarget.count(target)) return;
    // A target unscheduled and scheduled again gets a new order, so it then runs after the others
    // of its priority.
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, state_->nextOrder++, update});
    state_->updateByTarget.emplace(target, entry);
    state_->newUpdates.push_back(entry);
    state_->noteTarget(target, paused);
}

void Scheduler::unscheduleUpdate(void* target) { state_->removeUpdate(target); }

bool Scheduler::isUpdateScheduled(void* target) const { return state_->updateByTarget.count(target) != 0; }

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    auto found = state_->timerByKey.find({target, key});
    if (found != state_->timerByKey.end()) {
        // Elapsed time and run count carry over, and the paused argument is ignored. After 3 runs,
        // a new repeat of 1 allows one more: the count becomes 4, which is past 1, and the timer
        // is removed.
        Timer& timer = *found->second;
        timer.interval = interval;
        timer.repeat = repeat;
        timer.delay = delay;
        return;
    }
    auto timer = std::make_shared<Timer>(Timer{target, key, callback, interval, repeat, delay, -1.0f, 0, delay > 0.0f});
    state_->timerByKey.emplace(std::make_pair(target, key), timer);
    state_->timers.push_back(timer);
    state_->noteTarget(target, paused);
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto found = state_->timerByKey.find({target, key});
    if (found != state_->timerByKey.end()) state_->removeTimer(found->second);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return state_->timerByKey.count({target, key}) != 0;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    state_->removeUpdate(target);
    // Collect first: removing erases from the map being walked.
    std::vector<std::shared_ptr<Timer>> doomed;
    // The map orders by target before key, so the timers of one target are neighbours and the walk
    // can stop at the first other target.
    auto it = state_->timerByKey.lower_bound({target, std::string()});
    for (; it != state_->timerByKey.end() && it->first.first == target; ++it) doomed.push_back(it->second);
    for (auto& timer : doomed) state_->removeTimer(timer);
    state_->pausedByTarget.erase(target);
}

void Scheduler::unscheduleAll() {
    // Marked directly, since removeUpdate() would erase from the map being walked; one sweep at
    // the end covers both kinds.
    for (auto& [target, entry] : state_->updateByTarget) entry->removed = true;
    state_->updateByTarget.clear();
    for (auto& [key, timer] : state_->timerByKey) timer->removed = true;
    state_->timerByKey.clear();
    state_->pausedByTarget.clear();
    state_->sweepOrDefer();
}

// Also records the pause for a target with nothing scheduled yet, so what is scheduled for it
// later starts paused.
void Scheduler::pauseTarget(void* target) { state_->pausedByTarget[target] = true; }

void Scheduler::resumeTarget(void* target) {
    auto it = state_->pausedByTarget.find(target);
    if (it != state_->pausedByTarget.end()) it->second = false;
}

bool Scheduler::isTargetPaused(void* target) const { return state_->isPaused(target); }

void Scheduler::State::runTimer(const std::shared_ptr<Timer>& timerPtr, float dt) {
    Timer& timer = *timerPtr;
    if (timer.elapsed < 0.0f) {
        timer.elapsed = 0.0f;
        return;
    }
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) return;
        timer.useDelay = false;
        // The excess counts toward the first interval: with delay 0.5 and 0.75 elapsed, the
        // callback gets 0.5 and 0.25 carries over.
        timer.elapsed -= timer.delay;
        ++timer.timesExecuted;
        timer.callback(timer.delay);
        if (timer.removed) return;
        if (timer.exhausted()) {
            removeTimer(timerPtr);
            return;
        }
    }
    // Catch up on every interval that fits in this frame; an interval of 0
    // fires once per frame with the time since the last run.
    float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
    // With interval 0.25 and 0.625 elapsed this fires twice and leaves 0.125 for the next frame.
    // If the callback reschedules its key, the new interval applies from the next frame, but a new
    // repeat counts at once.
    while (timer.elapsed >= interval) {
        timer.elapsed -= interval;
        ++timer.timesExecuted;
        timer.callback(interval);
        // The callback may have unscheduled its own timer; the entry is still readable here
        // because update() holds a shared copy.
        if (timer.removed) return;
        if (timer.exhausted()) {
            removeTimer(timerPtr);
            return;
        }
        // With interval 0 and a zero delta the loop test compares 0 with 0, so a timer that
        // repeats forever would never leave the loop without this.
        if (timer.elapsed <= 0.0f) break;
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    State& s = *state_;
    s.sweep();
    s.admitNewUpdates();
    s.updating = true;
    // Sizes are fixed up front: entries added by a callback wait a frame.
    std::size_t updateCount = s.updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<UpdateEntry> entry = s.updates[i];
        // Checked just before each call, because an earlier callback in the same frame may have
        // removed or paused this target.
        if (!entry->removed && !s.isPaused(entry->target)) entry->callback(dt);
    }
    std::size_t timerCount = s.timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // A copy of the pointer, not a reference: a callback that schedules a timer can make the
        // vector grow and move its elements.
        std::shared_ptr<Timer> timer = s.timers[i];
        if (!timer->removed && !s.isPaused(timer->target)) s.runTimer(timer, dt);
    }
    s.updating = false;
    s.sweep();
}

} // namespace engine
