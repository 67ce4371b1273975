#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The engine's two time sources, replaceable so tests and scripted runs are
// reproducible: the wall clock (calendar time, for dates and stored
// timestamps) and a monotonic millisecond clock (for measuring spans). Any
// thread may read them.
class Clock {
public:
    using WallSource = std::function<double()>;
    using MillisSource = std::function<int64_t()>;

    // Seconds since the Unix epoch, with fractions.
    static double wallSeconds();
    // Whole seconds since the Unix epoch (rounded down).
    static int64_t wallSecondsWhole();
    // Milliseconds from an arbitrary start; never goes back with the system clock.
    static int64_t monotonicMillis();

    // An empty function restores the system's clock for that source.
    static void setWallSource(WallSource source);
    static void setMillisSource(MillisSource source);
    static void useSystemClocks();
};

// A clock a test moves by hand. install() makes it the source of both
// clocks until useSystemClocks() (or the clock is destroyed).
class ManualClock {
public:
    explicit ManualClock(double wallSeconds = 0.0, int64_t millis = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void install();
    void setWallSeconds(double seconds);
    // Moves both clocks on together.
    void advance(double seconds);

    double wallSeconds() const;
    int64_t millis() const;

private:
    struct State;
    State* state_;
    bool installed_ = false;
};

} // namespace engine
