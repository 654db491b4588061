/*
 * Checks the conversion of calendar dates to ticks, the replaceable source of the current time and
 * the use of the local time zone. Ticks are ten millionths of a second counted from the start of
 * year 1. The time source and the TZ variable belong to the whole process, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/WallClock.h"

using namespace torvane;

namespace {

// Restores the process time zone when a test changed it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The string is copied because setenv may invalidate the pointer from getenv. The flag tells a
    // variable that was not set from one that was empty.
    if (const char* old = std::getenv("TZ")) m_sOld = old, m_bHadOld = true;
    setenv("TZ", tz, 1);
    // Makes the C library read the changed variable, and the destructor does the same after
    // restoring it.
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_bHadOld)
      setenv("TZ", m_sOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string m_sOld;
  bool m_bHadOld = false;
};

}  // namespace

TEST(WallClock, KnownDatesToTicks) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  };
  // The second row is one day: 86400 seconds times 10,000,000 ticks.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 2, 0, 0, 0, 864000000000},
      {1970, 1, 1, 0, 0, 0, 621355968000000000},
      {2000, 1, 1, 0, 0, 0, 630822816000000000},
      {2000, 2, 29, 12, 30, 45, 630874242450000000},  // leap day of a 400-year
      {1900, 3, 1, 0, 0, 0, 599317056000000000},      // 1900 had no 29 February
      {1600, 3, 1, 0, 0, 0, 504646848000000000},
      {2100, 3, 1, 0, 0, 0, 662431392000000000},
      {2024, 12, 31, 23, 59, 59, 638712863990000000},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
    EXPECT_EQ(WallClock::TicksFromDate(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks);
  }
  // Also proves that the conversion works at compile time. A date without a value would not
  // compile here.
  static_assert(*WallClock::TicksFromDate(2000, 1, 1) == 630822816000000000);
  static_assert(WallClock::TicksPerSecond == 10'000'000);
}

TEST(WallClock, InvalidDatesGiveNoValue) {
  struct Case {
    int y, mo, d, h, mi, s;
  };
  // Each row breaks a single rule, with values just outside the range, such as hour 24 or day 0.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2023, 0, 1, 0, 0, 0},  {2023, 13, 1, 0, 0, 0},
      {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2023, 4, 31, 0, 0, 0}, {2023, 1, 0, 0, 0, 0},
      {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0}, {2023, 1, 1, 0, 0, 60}, {2023, 1, 1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
    EXPECT_FALSE(WallClock::TicksFromDate(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value());
  }
  // The same day that is refused for 2023 is valid in a leap year.
  EXPECT_TRUE(WallClock::TicksFromDate(2024, 2, 29).has_value());
}

TEST(WallClock, InjectedTimeIsUsedUntilReset) {
  int64_t fake = *WallClock::TicksFromDate(2023, 6, 1, 12, 0, 0);
  // Captures by reference, so changing fake moves the clock. It has to be reset before fake goes
  // out of scope.
  WallClock::SetNowForTests([&fake] { return fake; });
  EXPECT_EQ(WallClock::NowTicks(), fake);
  fake += 61 * WallClock::TicksPerSecond;
  EXPECT_EQ(WallClock::NowTicks(), fake);

  WallClock::ResetNow();
  EXPECT_GT(WallClock::NowTicks(), *WallClock::TicksFromDate(2020, 1, 1));

  WallClock::SetNowForTests([] { return int64_t{5}; });
  WallClock::SetNowForTests(nullptr);  // an empty function resets too
  EXPECT_NE(WallClock::NowTicks(), 5);
}

TEST(WallClock, NowIsLocalTime) {
  WallClock::ResetNow();
  int64_t utc, east8;
  {
    ScopedTimeZone tz("UTC0");
    utc = WallClock::NowTicks();
    // Agrees with the civil time the C library reports.
    const time_t t = time(nullptr);
    std::tm tm{};
    ASSERT_NE(localtime_r(&t, &tm), nullptr);
    const int64_t expected =
        *WallClock::TicksFromDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    // The expected value has whole seconds and is read slightly later, hence the two seconds
    // allowed.
    EXPECT_NEAR(static_cast<double>(utc - expected), 0.0, 2.0 * WallClock::TicksPerSecond);
  }
  {
    // POSIX zone strings give the hours to add to local time to reach UTC, so east is negative.
    ScopedTimeZone tz("XST-8");  // eight hours east of UTC
    east8 = WallClock::NowTicks();
  }
  const int64_t offset = east8 - utc;
  EXPECT_NEAR(static_cast<double>(offset), 8.0 * 3600 * WallClock::TicksPerSecond, 2.0 * WallClock::TicksPerSecond);
}
