// Twenty desert battles in a row in one process, as a long session plays them: each
// battle scene makes its pools anew from the cached templates and gives them
// back when it goes, so the memory the process holds after the last battle
// is what it held after the first. Under the address sanitizer, which holds
// freed memory back on purpose, only the battles are played (it checks them
// for faults and leaks itself). Run it alone with: ctest -L soak

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <sstream>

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
constexpr double kMostGrowth = 0.05;

// Resident set of this process, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t iPages = 0;
  std::size_t iResident = 0;
  statm >> iPages >> iResident;
  return iResident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(ProgramSoak, TwentyBattlesInARowEndWithTheMemoryOfTheFirst) {
  Options options;
  options.resources = TORVANE_RESOURCES_DIR;
  options.prefs = ":memory:";
  options.teamSize = 6;
  options.seed = 21;
  options.quiet = true;
  std::ostringstream out;
  Program program(options, out);
  ASSERT_EQ(program.Boot(), -1);
  std::size_t iAfterFirst = 0;
  for (int i = 0; i < kBattles; ++i) {
    const BattleOutcome outcome = program.PlayBattle();
    ASSERT_EQ(outcome.iExitCode, 0) << "battle " << i + 1;
    EXPECT_TRUE(outcome.bRoundEnded) << "battle " << i + 1 << " after " << outcome.iFrames << " frames: " << out.str().substr(0, 400);
    EXPECT_EQ(outcome.iKills, outcome.iDeaths) << "battle " << i + 1;
    if (i == 0) iAfterFirst = ResidentBytes();
  }
  const std::size_t iAfterLast = ResidentBytes();
  EXPECT_EQ(program.Shutdown({}), 0);
  RecordProperty("ResidentAfterFirstBattle", std::to_string(iAfterFirst));
  RecordProperty("ResidentAfterLastBattle", std::to_string(iAfterLast));
#if TORVANE_SOAK_MEASURES_MEMORY
  EXPECT_LE(static_cast<double>(iAfterLast), static_cast<double>(iAfterFirst) * (1.0 + kMostGrowth))
      << "resident after the first battle " << iAfterFirst << " bytes, after the last " << iAfterLast;
#endif
}

}  // namespace
}  // namespace torvane::test
