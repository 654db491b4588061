#pragma once
// Local wall-clock time as the game stores it: 64-bit ticks of 100 ns since
// midnight of 1 January of year 1, in the local time zone. Only time stamps
// that must survive a restart use it (cool-downs, restocks); game time is Time.

#include <cstdint>
#include <functional>
#include <optional>

namespace torvane {

class WallClock {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  WallClock() = delete;

  // Current local time in ticks (or the injected time, see below).
  static int64_t NowTicks();

  // Makes NowTicks return what `now` returns, so tests control the clock.
  // An empty function is the same as ResetNow.
  static void SetNowForTests(std::function<int64_t()> now);
  static void ResetNow();

  // Ticks of a civil date and time on the proleptic Gregorian calendar.
  // Fields out of range (year 1..9999, month 1..12, a day the month has,
  // hour 0..23, minute and second 0..59) give no value.
  static constexpr std::optional<int64_t> TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                                                        int second = 0);

  static constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  // 0 for a month outside 1..12.
  static constexpr int DaysInMonth(int year, int month);

 private:
  // Days from 0001-01-01 to a date whose month is 1..12.
  static constexpr int64_t DaysFromCivil(int year, int month, int day);
};

constexpr int WallClock::DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr int64_t WallClock::DaysFromCivil(int year, int month, int day) {
  constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int64_t y = int64_t(year) - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  days += kBefore[month - 1];
  if (month > 2 && IsLeapYear(year)) days += 1;
  return days + day - 1;
}

constexpr std::optional<int64_t> WallClock::TicksFromDate(int year, int month, int day, int hour, int minute,
                                                          int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return seconds * TicksPerSecond;
}

}  // namespace torvane
