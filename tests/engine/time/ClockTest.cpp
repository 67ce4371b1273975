#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ClockTest, ManualClockDrivesBothSourcesUntilItGoes) {
    double systemNow = Clock::wallSeconds();
    EXPECT_GT(systemNow, 1.5e9); // after 2017: a real epoch clock
    {
        ManualClock clock(1000.75, 5000);
        clock.install();
        EXPECT_EQ(Clock::wallSeconds(), 1000.75);
        EXPECT_EQ(Clock::wallSecondsWhole(), 1000);
        EXPECT_EQ(Clock::monotonicMillis(), 5000);
        clock.advance(1.5);
        EXPECT_EQ(Clock::wallSeconds(), 1002.25);
        EXPECT_EQ(Clock::monotonicMillis(), 6500);
        clock.setWallSeconds(0.0); // a wall clock set back leaves the monotonic one alone
        EXPECT_EQ(Clock::wallSeconds(), 0.0);
        EXPECT_EQ(Clock::monotonicMillis(), 6500);
    }
    EXPECT_GE(Clock::wallSeconds(), systemNow);
}

TEST(ClockTest, SourcesCanBeSetOneAtATime) {
    int64_t before = Clock::monotonicMillis();
    Clock::setWallSource([] { return -1.5; });
    EXPECT_EQ(Clock::wallSecondsWhole(), -2); // rounds down, also before the epoch
    EXPECT_GE(Clock::monotonicMillis(), before);
    Clock::useSystemClocks();
    EXPECT_GT(Clock::wallSeconds(), 1.5e9);
}

} // namespace
} // namespace engine
