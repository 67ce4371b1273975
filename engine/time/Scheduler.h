#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>

namespace engine {

using SchedulerCallback = std::function<void(float)>;

// "Repeat forever" for the repeat argument of schedule().
inline constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

// Per-frame updates and timed callbacks, keyed by target. Everything here may
// be called from inside a running callback: removals take effect at once (a
// removed entry never runs again), additions from the next frame.
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // One update per target per frame. Lower priority runs first; equal
    // priorities run in the order they were scheduled. Re-scheduling a target
    // keeps its first registration.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerCallback& update);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Runs callback every interval seconds (every frame for 0) after an initial
    // delay, 1 + repeat times in all (REPEAT_FOREVER or more: until
    // unscheduled). The callback receives the time since its previous run as
    // the timer counts it: the delay for the first run after a delay, the
    // interval after that (several runs in one long frame each get it), or
    // the frame's delta for an interval of 0. Counting starts with the first
    // frame after scheduling. Scheduling an existing key of the target again
    // updates its interval, repeat and delay (the callback stays).
    void schedule(const SchedulerCallback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;
    // Updates and callbacks of the target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Multiplies every delta handed to update().
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Runs updates (by priority), then timed callbacks (in scheduling order).
    void update(float dt);

private:
    struct State;
    State* state_;
    float timeScale_ = 1.0f;
};

} // namespace engine
