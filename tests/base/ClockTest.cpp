/*
 * Tests the process-wide clock in its two modes: manual, where time moves only through Advance,
 * and running, where real time is multiplied by a speed. The rule behind the tests is that a
 * change of mode or speed carries on from the current reading, also as seen from another thread.
 */
#include "base/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace vantrel {
namespace {

// The clock is process-wide: each test leaves it at real speed and out of manual mode.
class ClockTest : public testing::Test {
protected:
    void TearDown() override {
        Clock::SetManual(false);
        Clock::SetSpeed(1.0);
    }
};

TEST_F(ClockTest, ManualModeStandsStillUntilAdvanced) {
    Clock::SetManual(true);
    double start = Clock::Seconds();
    double unixStart = Clock::UnixSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(start, Clock::Seconds());
    Clock::Advance(2.5);
    EXPECT_DOUBLE_EQ(start + 2.5, Clock::Seconds());
    EXPECT_DOUBLE_EQ(unixStart + 2.5, Clock::UnixSeconds());
    // A negative step is ignored, so the reading stays at start + 2.5.
    Clock::Advance(-1);
    EXPECT_DOUBLE_EQ(start + 2.5, Clock::Seconds());
    Clock::SetManual(false);
    double resumed = Clock::Seconds();
    EXPECT_GE(resumed, start + 2.5);
    EXPECT_LT(resumed, start + 3.5);  // carries on from the manual time, without a jump
    EXPECT_GT(Clock::RealSeconds(), 0.0);
}

TEST_F(ClockTest, SpeedScalesTimeAndSleepAndStaysContinuous) {
    double before = Clock::Seconds();
    Clock::SetSpeed(10.0);
    double after = Clock::Seconds();
    EXPECT_GE(after, before);
    // Half a second at speed 10 allows 50 ms of real time between the two readings. Scaling the
    // whole elapsed time instead of continuing from it would make a jump.
    EXPECT_LT(after - before, 0.5);
    double real = Clock::RealSeconds();
    Clock::Sleep(1.0);  // a tenth of a second of real time
    double realSlept = Clock::RealSeconds() - real;
    EXPECT_GE(realSlept, 0.09);
    EXPECT_LT(realSlept, 0.9);
    EXPECT_GE(Clock::Seconds() - after, 0.9);
    // Zero and negative speeds are refused and leave the earlier 10 in force.
    Clock::SetSpeed(0.0);
    Clock::SetSpeed(-1.0);
    EXPECT_EQ(10.0, Clock::Speed());
    EXPECT_NEAR(double(std::time(nullptr)), Clock::UnixSeconds(), 600.0);
}

TEST_F(ClockTest, ReadableFromOtherThreads) {
    std::atomic<bool> backwards = false;
    std::thread reader([&] {
        double last = 0;
        for (int i = 0; i < 20000; ++i) {
            double now = Clock::Seconds();
            if (now < last) backwards = true;
            last = now;
        }
    });
    // Switches between half and triple speed while the reader runs, so that a reading taken across
    // a change would show a step back.
    for (int i = 0; i < 200; ++i) Clock::SetSpeed(i % 2 ? 3.0 : 0.5);
    reader.join();
    EXPECT_FALSE(backwards);
}

}  // namespace
}  // namespace vantrel
