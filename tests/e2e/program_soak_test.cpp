// Twenty desert battles in a row in one process, as a long session plays them: each
// battle scene makes its pools anew from the cached templates and gives them
// back when it goes, so memory that keeps growing battle after battle is a
// leak. The first battles are warm-up: they load and cache the templates,
// size the pools' and the physics' lists to a full battle, and let the
// allocator grow its arenas to what a battle needs, which the allocator keeps
// for the next one. Hence both the heap in use and the resident set after the
// last battle are measured against what they were after the third. Under the
// address sanitizer, which holds freed memory back on purpose, only the
// battles are played (it checks them for faults and leaks itself). Run it
// alone with: ctest -L soak

#include <gtest/gtest.h>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/program_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_SOAK_MEASURES_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_SOAK_MEASURES_MEMORY 0
#endif
#endif
#ifndef TORVANE_SOAK_MEASURES_MEMORY
#define TORVANE_SOAK_MEASURES_MEMORY 1
#endif

namespace torvane::test {
namespace {

constexpr int kBattles = 20;
// The battle after which the caches and the allocator's arenas are warm.
constexpr int kWarmBattles = 3;
constexpr double kMostGrowth = 0.05;

// Resident set of this process, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t iPages = 0;
  std::size_t iResident = 0;
  statm >> iPages >> iResident;
  return iResident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Bytes handed out by the allocator and not given back (0 where it cannot say).
std::size_t HeapInUseBytes() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

void ExpectAtMostGrowth(const char* sWhat, std::size_t iWarm, std::size_t iLast) {
  EXPECT_LE(static_cast<double>(iLast), static_cast<double>(iWarm) * (1.0 + kMostGrowth))
      << sWhat << " after battle " << kWarmBattles << " " << iWarm << " bytes, after the last " << iLast;
}

TEST(ProgramSoak, TwentyBattlesInARowHoldNoMoreMemoryThanTheWarmOnes) {
  Options options;
  options.resources = TORVANE_RESOURCES_DIR;
  options.prefs = ":memory:";
  options.teamSize = 6;
  options.seed = 21;
  options.quiet = true;
  std::ostringstream out;
  Program program(options, out);
  ASSERT_EQ(program.Boot(), -1);
  std::size_t iResidentWarm = 0;
  std::size_t iHeapWarm = 0;
  for (int i = 0; i < kBattles; ++i) {
    const BattleOutcome outcome = program.PlayBattle();
    ASSERT_EQ(outcome.iExitCode, 0) << "battle " << i + 1;
    EXPECT_TRUE(outcome.bRoundEnded) << "battle " << i + 1 << " after " << outcome.iFrames << " frames: " << out.str().substr(0, 400);
    EXPECT_EQ(outcome.iKills, outcome.iDeaths) << "battle " << i + 1;
    // Only this battle's text is kept, so the output does not grow with the run.
    out.str(std::string());
    out.clear();
    if (i + 1 == kWarmBattles) {
      iResidentWarm = ResidentBytes();
      iHeapWarm = HeapInUseBytes();
    }
  }
  const std::size_t iResidentLast = ResidentBytes();
  const std::size_t iHeapLast = HeapInUseBytes();
  EXPECT_EQ(program.Shutdown({}), 0);
  RecordProperty("ResidentAfterWarmBattles", std::to_string(iResidentWarm));
  RecordProperty("ResidentAfterLastBattle", std::to_string(iResidentLast));
  RecordProperty("HeapInUseAfterWarmBattles", std::to_string(iHeapWarm));
  RecordProperty("HeapInUseAfterLastBattle", std::to_string(iHeapLast));
#if TORVANE_SOAK_MEASURES_MEMORY
  ExpectAtMostGrowth("heap in use", iHeapWarm, iHeapLast);
  ExpectAtMostGrowth("resident", iResidentWarm, iResidentLast);
#endif
}

}  // namespace
}  // namespace torvane::test
