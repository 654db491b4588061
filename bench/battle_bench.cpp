// A simulated frame of the program's battle with 10, 100 and 1,000 fighters
// on one core: the desert kill-all battle as the program plays it (the
// player's character on the autopilot), booted and carried through the
// lobby and the intermission outside the timing. Each iteration is one
// frame; a battle whose round ends is replaced by a new one, also outside
// the timing. Targets: 100 fighters at 600 frames per second or more, 1,000
// at 60 or more. The last row times the first 300 frames of the 1,000-fighter
// battle, through its first fighting.
//
// Counters, side by side for the three sizes:
//   frames_per_s    simulated frames per second of real time
//   us_per_fighter  microseconds of a frame per fighter on the field
//   fighters        fighters on the field, averaged over the frames timed
//   peak_rss_mb     the process's peak resident memory so far (the sizes run
//                   in increasing order, so it is the case's own peak)
//   rss_mb          resident memory at the end of the case

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "core/StaticInfo.h"
#include "match/Match.h"

namespace torvane {
namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t iPages = 0;
  std::size_t iResident = 0;
  statm >> iPages >> iResident;
  return static_cast<double>(iResident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

int32_t FightersOnTheField() {
  const Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return 0;
  int32_t iCount = 0;
  for (const auto& [eTeam, pList] : pMatch->m_pAllCharacterDict) iCount += static_cast<int32_t>(pList.size());
  return iCount;
}

void BM_BattleFrame(benchmark::State& state) {
  const int32_t iFighters = static_cast<int32_t>(state.range(0));
  const int32_t iSide = iFighters / 2;
  // Every fighter on the field at once: no side waits in a reserve.
  const int32_t iOldMaxPlayerCount = StaticInfo::MaxPlayerCount;
  StaticInfo::MaxPlayerCount = std::max(iOldMaxPlayerCount, iSide);

  Options options;
  options.resources = TORVANE_RESOURCES_DIR;
  options.prefs = ":memory:";
  options.scene = "DesertAssault_18";
  options.mode = "killall";
  options.teamSize = iSide;
  options.seed = 1;
  options.quiet = true;
  std::ostringstream sink;
  Program program(options, sink);
  if (program.Boot() >= 0 || !program.StartBattle()) {
    state.SkipWithError("the battle did not start");
    StaticInfo::MaxPlayerCount = iOldMaxPlayerCount;
    return;
  }
  int64_t iFighterFrames = 0;
  for (auto _ : state) {
    if (!program.StepBattle()) {
      state.PauseTiming();
      program.FinishBattle();
      const bool bStarted = program.StartBattle();
      state.ResumeTiming();
      if (!bStarted) {
        state.SkipWithError("the next battle did not start");
        break;
      }
      program.StepBattle();
    }
    iFighterFrames += FightersOnTheField();
  }
  const double dFrames = static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = benchmark::Counter(dFrames, benchmark::Counter::kIsRate);
  // Timed seconds over fighter-frames, in microseconds.
  state.counters["us_per_fighter"] = benchmark::Counter(static_cast<double>(iFighterFrames) / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["fighters"] = dFrames > 0 ? static_cast<double>(iFighterFrames) / dFrames : 0.0;
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  state.counters["rss_mb"] = ResidentMegabytes();
  program.FinishBattle();
  program.Shutdown({});
  StaticInfo::MaxPlayerCount = iOldMaxPlayerCount;
}

BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The first frames of a big battle are the two sides closing in; a fixed 300
// frames (10 s of game time) takes in the first shots, casings and deaths.
BENCHMARK(BM_BattleFrame)
    ->Name("BM_BattleFrameThroughFirstContact")
    ->Arg(1000)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace torvane
