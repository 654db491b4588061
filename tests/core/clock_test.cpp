/*
 * Checks countdown clocks against a cached time that At sets by hand, so no real time has to pass.
 * Restart or Begin starts a countdown, and FireOnce reports its end a single time until the clock
 * is started again. UnscaledClock follows the second cached time, and TemporaryClock gives a
 * replacement value while its countdown runs.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/GameManager.h"

namespace torvane {
namespace {

// Clocks read the game manager's cached time; tests set it directly.
class ClockTest : public ::testing::Test {
 protected:
  // Starting well above zero puts the end time of a clock that never ran, which is 0, far in the
  // past.
  void SetUp() override { At(100.0f, 100.0f); }
  static void At(float time, float unscaled) {
    GameManager::m_fTime = time;
    GameManager::m_fUnscaledTime = unscaled;
  }
};

TEST_F(ClockTest, ANewClockIsElapsedAndSilent) {
  Clock clock(2.0f);
  EXPECT_TRUE(clock.IsElapsed());
  EXPECT_FALSE(clock.IsRunning());
  EXPECT_FALSE(clock.FireOnce());
  EXPECT_FLOAT_EQ(clock.GetProgress(), 1.0f);
  // The remaining time is not clamped: an end time of 0 minus the current 100 gives -100.
  EXPECT_FLOAT_EQ(clock.GetRemaining(), -100.0f);
  TemporaryClock temp(1.0f, 7.0f);
  EXPECT_FLOAT_EQ(temp.GetValue(), 7.0f);
}

TEST_F(ClockTest, CountdownRunsEndsAndFiresOnce) {
  Clock clock(2.0f);
  clock.Restart();
  EXPECT_TRUE(clock.IsRunning());
  EXPECT_FALSE(clock.FireOnce());
  EXPECT_FLOAT_EQ(clock.GetProgress(), 0.0f);
  At(101.0f, 101.0f);
  EXPECT_FLOAT_EQ(clock.GetProgress(), 0.5f);
  EXPECT_FLOAT_EQ(clock.GetRemaining(), 1.0f);
  At(102.0f, 102.0f);
  EXPECT_TRUE(clock.IsElapsed());  // the end time itself counts as elapsed
  EXPECT_TRUE(clock.FireOnce());
  EXPECT_FALSE(clock.FireOnce());
  At(150.0f, 150.0f);
  EXPECT_FLOAT_EQ(clock.GetProgress(), 1.0f);
  EXPECT_FALSE(clock.FireOnce());
}

TEST_F(ClockTest, ProgressIsClampedAndZeroLengthIsDone) {
  Clock clock(2.0f);
  clock.Begin(4.0f);
  EXPECT_FLOAT_EQ(clock.m_fDuration, 4.0f);
  At(99.0f, 99.0f);  // more than the duration remains
  // The end is at 104, so 5 of 4 seconds remain. Unclamped, the progress would be -0.25.
  EXPECT_FLOAT_EQ(clock.GetProgress(), 0.0f);
  Clock zero(0.0f);
  zero.Begin(0.0f);
  // A zero duration must count as finished and not lead to a division by zero.
  EXPECT_FLOAT_EQ(zero.GetProgress(), 1.0f);
}

TEST_F(ClockTest, BeginWithZeroSecondsFiresInTheSameFrame) {
  Clock clock(5.0f);
  clock.Begin(0.0f);
  EXPECT_TRUE(clock.IsElapsed());
  EXPECT_TRUE(clock.FireOnce());
}

TEST_F(ClockTest, RestartBeforeTheEndWasReportedSwallowsIt) {
  Clock clock(1.0f);
  clock.Restart();
  At(101.5f, 101.5f);
  // Moves the end from 101 to 102.5, so at 101.5 the clock is running again.
  clock.Restart();  // the first end is never reported
  EXPECT_FALSE(clock.FireOnce());
  At(102.5f, 102.5f);
  EXPECT_TRUE(clock.FireOnce());
}

TEST_F(ClockTest, ExpireNowAndStop) {
  Clock running(10.0f);
  running.Restart();
  running.ExpireNow();
  EXPECT_TRUE(running.IsElapsed());
  EXPECT_TRUE(running.FireOnce());

  Clock fresh(10.0f);
  // There is no countdown to end early on a clock that was never started, so nothing fires.
  fresh.ExpireNow();
  EXPECT_FALSE(fresh.FireOnce());

  Clock stopped(10.0f);
  stopped.Restart();
  // Unlike ExpireNow, Stop drops the countdown without leaving an end to report.
  stopped.Stop();
  EXPECT_TRUE(stopped.IsElapsed());
  EXPECT_FALSE(stopped.FireOnce());
  EXPECT_EQ(stopped.m_fEndTime, 0.0f);
}

TEST_F(ClockTest, UnscaledClockRunsWhileGameTimeStands) {
  Clock scaled(1.0f);
  UnscaledClock unscaled(1.0f);
  scaled.Restart();
  unscaled.Restart();
  At(100.0f, 105.0f);  // paused game, real time goes on
  EXPECT_FALSE(scaled.IsElapsed());
  EXPECT_TRUE(unscaled.IsElapsed());
  EXPECT_TRUE(unscaled.FireOnce());
  EXPECT_FALSE(unscaled.FireOnce());
  EXPECT_FLOAT_EQ(unscaled.GetRemaining(), -4.0f);
}

TEST_F(ClockTest, TemporaryValueReplacesAndFallsBack) {
  TemporaryClock clock(0.0f, 1.0f);
  clock.SetTemporary(2.0f, 1.5f);
  EXPECT_FLOAT_EQ(clock.GetValue(), 1.5f);
  At(101.0f, 101.0f);
  // The new countdown runs from now, 101 + 3 = 104, whatever was left of the first.
  clock.SetTemporary(3.0f, 2.5f);  // replaces, does not stack
  EXPECT_FLOAT_EQ(clock.GetValue(), 2.5f);
  At(103.5f, 103.5f);
  EXPECT_FLOAT_EQ(clock.GetValue(), 2.5f);
  At(104.0f, 104.0f);
  EXPECT_FLOAT_EQ(clock.GetValue(), 1.0f);
  clock.SetTemporary(5.0f, 9.0f);
  clock.Stop();
  EXPECT_FLOAT_EQ(clock.GetValue(), 1.0f);
}

}  // namespace
}  // namespace torvane
