#include "platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace torvane {

namespace {

std::function<int64_t()>& Injected() {
  static std::function<int64_t()> s_now;
  return s_now;
}

// 1970-01-01 in ticks: the offset of the system clock's epoch.
constexpr int64_t kUnixEpochTicks = *WallClock::TicksFromDate(1970, 1, 1);
static_assert(kUnixEpochTicks == 621355968000000000);

}  // namespace

int64_t WallClock::NowTicks() {
  if (const auto& now = Injected()) return now();

  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const int64_t unixSeconds = duration_cast<seconds>(sinceEpoch).count();
  // Sub-second part in ticks, kept non-negative for times before 1970.
  int64_t subTicks = duration_cast<duration<int64_t, std::ratio<1, TicksPerSecond>>>(sinceEpoch).count() -
                     unixSeconds * TicksPerSecond;
  int64_t wholeSeconds = unixSeconds;
  if (subTicks < 0) {
    subTicks += TicksPerSecond;
    wholeSeconds -= 1;
  }

  const time_t t = static_cast<time_t>(wholeSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    // No usable time zone: fall back to UTC rather than fail.
    return kUnixEpochTicks + wholeSeconds * TicksPerSecond + subTicks;
  }
  // A leap second (tm_sec 60) simply runs into the next minute.
  const int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const int64_t secs = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return secs * TicksPerSecond + subTicks;
}

void WallClock::SetNowForTests(std::function<int64_t()> now) { Injected() = std::move(now); }

void WallClock::ResetNow() { Injected() = nullptr; }

}  // namespace torvane
