/*
 * Serves the engine's time queries from replaceable sources, falling back to the system clocks
 * when none is set. The two source functions are globals guarded by one mutex, and each read
 * copies its source and calls the copy after unlocking. A manual clock installs two functions that
 * read its heap-held state, so a later change to that state shows in the next read.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex sourcesMutex;
Clock::WallSource wallSource;
Clock::MillisSource millisSource;

double systemWallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

double Clock::wallSeconds() {
    std::unique_lock<std::mutex> lock(sourcesMutex);
    if (!wallSource) return systemWallSeconds();
    // Copied so a source may read the other clock without deadlocking.
    WallSource source = wallSource;
    lock.unlock();
    return source();
}

// Floor and not a plain cast, which rounds toward zero: -0.5 gives -1 here, where a cast would
// give 0.
int64_t Clock::wallSecondsWhole() { return static_cast<int64_t>(std::floor(wallSeconds())); }

int64_t Clock::monotonicMillis() {
    std::unique_lock<std::mutex> lock(sourcesMutex);
    if (!millisSource) return systemMillis();
    MillisSource source = millisSource;
    lock.unlock();
    return source();
}

void Clock::setWallSource(WallSource source) {
    std::lock_guard<std::mutex> lock(sourcesMutex);
    wallSource = std::move(source);
}

void Clock::setMillisSource(MillisSource source) {
    std::lock_guard<std::mutex> lock(sourcesMutex);
    millisSource = std::move(source);
}

void Clock::useSystemClocks() {
    setWallSource(nullptr);
    setMillisSource(nullptr);
}

// Has its own mutex because the installed sources may be read on other threads while the clock is
// being moved.
struct ManualClock::State {
    mutable std::mutex mutex;
    double wallSeconds;
    int64_t millis;
};

ManualClock::ManualClock(double wallSeconds, int64_t millis) : state_(new State{{}, wallSeconds, millis}) {}

ManualClock::~ManualClock() {
    // The sources must go before the state they point to. A clock that was never installed leaves
    // the current sources alone.
    if (installed_) Clock::useSystemClocks();
    delete state_;
}

void ManualClock::install() {
    State* state = state_;
    Clock::setWallSource([state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->wallSeconds;
    });
    Clock::setMillisSource([state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->millis;
    });
    installed_ = true;
}

// Leaves the millisecond clock as it is, so a calendar jump does not look like elapsed time.
void ManualClock::setWallSeconds(double seconds) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->wallSeconds = seconds;
}

void ManualClock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->wallSeconds += seconds;
    // Rounded to the nearest millisecond on each call: a step of 1/60 s adds 17, from 16.67.
    state_->millis += static_cast<int64_t>(std::llround(seconds * 1000.0));
}

double ManualClock::wallSeconds() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->wallSeconds;
}

int64_t ManualClock::millis() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->millis;
}

} // namespace engine
